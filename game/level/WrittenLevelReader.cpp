#include "game/level/WrittenLevelReader.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace trelis {

namespace {

constexpr std::size_t recordsPerStopCheck = 1024;

// Lua's whitespace and the characters a numeral would run on into.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isNameChar(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// The text being read, token by token; each read skips the whitespace before its token and
// returns false, moving on no matter how far, when the token is not there.
class Tokens {
public:
    explicit Tokens(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

    bool atEnd() {
        skipSpace();
        return at_ == end_;
    }

    // The exact characters of a punctuation mark or a field name and its "=".
    bool take(std::string_view token) {
        skipSpace();
        if (static_cast<std::size_t>(end_ - at_) < token.size() ||
            std::memcmp(at_, token.data(), token.size()) != 0)
            return false;
        at_ += token.size();
        return true;
    }

    // A field name and its "=" (not "=="), e.g. field("pos").
    bool field(std::string_view name) {
        if (!take(name) || (at_ < end_ && isNameChar(*at_)) || !take("="))
            return false;
        return at_ == end_ || *at_ != '=';
    }

    bool name(std::string_view& name) {
        skipSpace();
        const char* const start = at_;
        while (at_ < end_ && isNameChar(*at_))
            ++at_;
        name = std::string_view(start, static_cast<std::size_t>(at_ - start));
        return !name.empty() && !isDigit(name[0]);
    }

    // A string in single quotes with the escapes the writer writes.
    bool string(std::string& text) {
        if (!take("'"))
            return false;
        const char* plain = at_;
        while (at_ < end_ && *at_ != '\'' && *at_ != '\\' && *at_ != '\n' && *at_ != '\r')
            ++at_;
        text.assign(plain, at_);
        while (at_ < end_) {
            const char c = *at_++;
            if (c == '\'')
                return true;
            if (c == '\n' || c == '\r')
                return false;
            if (c != '\\')
                text += c;
            else if (!escape(text))
                return false;
        }
        return false;
    }

    // A number, its value as Lua's run leaves it.
    bool number(double& value) {
        double first = 0;
        if (!signedNumeral(first))
            return false;
        skipSpace();
        if (at_ == end_ || *at_ != '/' || (end_ - at_ >= 2 && at_[1] == '/')) {
            value = first;
            return true;
        }
        ++at_;
        double second = 0;
        if (!signedNumeral(second))
            return false;
        // Lua divides as floats, when the file runs (it folds no division by zero).
        value = first / second;
        return true;
    }

    // "{" n "," n ... "}" with exactly as many numbers as values holds, each as the float a
    // record keeps.
    template <std::size_t N> bool numbers(std::array<float, N>& values) {
        if (!take("{"))
            return false;
        for (std::size_t i = 0; i < N; ++i) {
            double value = 0;
            if ((i > 0 && !take(",")) || !number(value))
                return false;
            values[i] = static_cast<float>(value);
        }
        return take("}");
    }

private:
    void skipSpace() {
        while (at_ < end_ && isSpace(*at_))
            ++at_;
    }

    bool escape(std::string& text) {
        if (at_ == end_)
            return false;
        const char c = *at_++;
        constexpr std::string_view named = "\\'nrt";
        constexpr std::string_view meant = "\\'\n\r\t";
        if (const std::size_t i = named.find(c); i != std::string_view::npos) {
            text += meant[i];
            return true;
        }
        if (!isDigit(c))
            return false;
        int byte = c - '0';
        for (int digits = 1; digits < 3 && at_ < end_ && isDigit(*at_); ++digits)
            byte = byte * 10 + (*at_++ - '0');
        if (byte > 255)
            return false;
        text += static_cast<char>(byte);
        return true;
    }

    // ['-'] digits ['.' digits] [('e' | 'E') ['+' | '-'] digits], as Lua converts it: an
    // integer when it has no point or exponent and fits one (the minus then wraps around as
    // Lua's does), else a double rounded as strtod rounds (from_chars rounds the same).
    bool signedNumeral(double& value) {
        skipSpace();
        const bool negative = at_ < end_ && *at_ == '-';
        if (negative)
            ++at_;
        const char* const start = at_;
        bool integral = true;
        while (at_ < end_ && isDigit(*at_))
            ++at_;
        if (at_ < end_ && *at_ == '.') {
            integral = false;
            ++at_;
            while (at_ < end_ && isDigit(*at_))
                ++at_;
        }
        if (at_ == start || (at_ - start == 1 && !integral))
            return false;
        if (at_ < end_ && (*at_ == 'e' || *at_ == 'E')) {
            integral = false;
            ++at_;
            if (at_ < end_ && (*at_ == '+' || *at_ == '-'))
                ++at_;
            const char* const digits = at_;
            while (at_ < end_ && isDigit(*at_))
                ++at_;
            if (at_ == digits)
                return false;
        }
        if (at_ < end_ && (isNameChar(*at_) || *at_ == '.'))
            return false;
        if (integral && integer(start, at_, value, negative))
            return true;
        const auto [last, error] = std::from_chars(start, at_, value);
        if (error != std::errc() || last != at_)
            return false;
        if (negative)
            value = -value;
        return true;
    }

    // Digits that fit Lua's integer, negated as an integer.
    static bool integer(const char* start, const char* end, double& value, bool negative) {
        std::uint64_t number = 0;
        for (const char* c = start; c != end; ++c) {
            const auto digit = static_cast<std::uint64_t>(*c - '0');
            if (number > (std::numeric_limits<std::int64_t>::max() - digit) / 10)
                return false;
            number = number * 10 + digit;
        }
        value = static_cast<double>(static_cast<std::int64_t>(negative ? 0u - number : number));
        return true;
    }

    const char* at_;
    const char* end_;
};

// Identity, then row 3 from pos and the upper-left 3x3 from rot, row by row.
LevelMatrix placement(const std::array<float, 3>& pos, const std::array<float, 9>& rot) {
    LevelMatrix matrix = levelIdentity;
    for (std::size_t i = 0; i < 3; ++i) {
        matrix[12 + i] = pos[i];
        for (std::size_t column = 0; column < 3; ++column)
            matrix[i * 4 + column] = rot[i * 3 + column];
    }
    return matrix;
}

bool readStatic(Tokens& in, StaticRecord& record) {
    std::array<float, 3> pos{};
    std::array<float, 9> rot{};
    double flipCull = 0;
    if (!in.field("name") || !in.string(record.name) || !in.take(",") || !in.field("clazz") ||
        !in.string(record.clazz) || !in.take(",") || !in.field("pos") || !in.numbers(pos) ||
        !in.take(",") || !in.field("flipCull") || !in.number(flipCull) || !in.take(",") ||
        !in.field("rot") || !in.numbers(rot))
        return false;
    record.matrix = placement(pos, rot);
    record.flipCull = levelFlipCull(flipCull);
    return true;
}

bool readThing(Tokens& in, ThingRecord& record) {
    std::array<float, 3> pos{};
    std::array<float, 9> rot{};
    if (!in.field("name") || !in.string(record.name) || !in.take(",") || !in.field("clazz") ||
        !in.string(record.clazz) || !in.take(",") || !in.field("static") ||
        !in.string(record.staticName) || !in.take(",") || !in.field("pos") || !in.numbers(pos) ||
        !in.take(",") || !in.field("rot") || !in.numbers(rot))
        return false;
    record.matrix = placement(pos, rot);
    return true;
}

bool readLink(Tokens& in, LinkRecord& record) {
    return in.field("e1name") && in.string(record.e1name) && in.take(",") && in.field("e2name") &&
           in.string(record.e2name) && in.take(",") && in.field("tag1name") &&
           in.string(record.tag1name) && in.take(",") && in.field("tag2name") &&
           in.string(record.tag2name) && in.take(",") && in.field("flips1") &&
           in.numbers(record.flips1) && in.take(",") && in.field("flips2") &&
           in.numbers(record.flips2);
}

// "{" { "{" record [sep] "}" sep } "}" where sep is "," or ";" (optional after the last).
template <typename Record, typename ReadRecord>
bool readTable(Tokens& in, std::vector<Record>& records, ReadRecord readRecord,
               const std::stop_token& stop) {
    if (!in.take("{"))
        return false;
    for (;;) {
        if (in.take("}"))
            return true;
        if (records.size() % recordsPerStopCheck == 0 && stop.stop_requested())
            return false;
        if (!in.take("{") || !readRecord(in, records.emplace_back()))
            return false;
        static_cast<void>(in.take(",") || in.take(";"));
        if (!in.take("}"))
            return false;
        if (!in.take(",") && !in.take(";"))
            return in.take("}");
    }
}

} // namespace

std::optional<LevelRecords> readWrittenLevel(std::string_view text, const std::stop_token& stop) {
    Tokens in(text);
    LevelRecords records;
    bool statics = false;
    bool things = false;
    bool links = false;
    while (!in.atEnd()) {
        std::string_view name;
        if (!in.name(name) || !in.take("="))
            return std::nullopt;
        bool read = false;
        if (name == "levelStatics" && !std::exchange(statics, true))
            read = readTable(in, records.statics, readStatic, stop);
        else if (name == "levelThings" && !std::exchange(things, true))
            read = readTable(in, records.things, readThing, stop);
        else if (name == "levelStaticLinks" && !std::exchange(links, true))
            read = readTable(in, records.links, readLink, stop);
        if (!read)
            return std::nullopt;
    }
    if (!statics || !things || !links)
        return std::nullopt;
    return records;
}

} // namespace trelis
