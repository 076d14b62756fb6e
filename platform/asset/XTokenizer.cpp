/*
 * Turns the data part of an ".x" file into tokens for a reader that looks one token ahead. peek()
 * reads a token into kind_, text_ and value_ and holds it there; name(), string(), number(),
 * skip() and expect() go through peek() and then clear peeked_, which lets the next token be read.
 * The encoding given at construction decides which of the two readers peek() uses. Both move at_
 * forward but not past the end of the data, so the size minus at_ cannot wrap around.
 */
#include "platform/asset/XTokenizer.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace asset {

namespace {

// Token numbers of the binary encoding.
enum : std::uint16_t {
    binaryName = 1,
    binaryString = 2,
    binaryInteger = 3,
    binaryGuid = 5,
    binaryIntegerList = 6,
    binaryFloatList = 7,
    binaryOpenBrace = 10,
    binaryCloseBrace = 11,
    binaryComma = 19,
    binarySemicolon = 20,
};

bool isNameStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool isNameChar(char c) {
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

bool isNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

} // namespace

XTokenizer::XTokenizer(std::string_view data, bool binary, bool doublePrecision)
    : data_(data), binary_(binary), double_(doublePrecision) {}

// at_ counts from the end of the 16-byte header, so 16 is added to give a position in the whole
// file. It is where reading stopped, often just after the faulty token.
void XTokenizer::fail(const std::string& what) const {
    throw XFormatError(what + " at byte " + std::to_string(at_ + 16));
}

XTokenizer::Kind XTokenizer::peek() {
    if (!peeked_) {
        if (binary_)
            readBinaryToken();
        else
            readTextToken();
        // Set only after the read succeeds, so a reader that throws leaves no token marked as
        // ready.
        peeked_ = true;
    }
    return kind_;
}

void XTokenizer::skipSpaceAndSeparators() {
    while (at_ < data_.size()) {
        const char c = data_[at_];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ',' || c == ';') {
            ++at_;
        } else if (c == '#' || (c == '/' && at_ + 1 < data_.size() && data_[at_ + 1] == '/')) {
            // Stops at the newline and leaves it to the outer loop, which drops it like a space.
            while (at_ < data_.size() && data_[at_] != '\n')
                ++at_;
        } else {
            return;
        }
    }
}

void XTokenizer::readTextToken() {
    skipSpaceAndSeparators();
    if (at_ >= data_.size()) {
        kind_ = Kind::end;
        return;
    }
    const char c = data_[at_];
    if (c == '{' || c == '}') {
        kind_ = c == '{' ? Kind::openBrace : Kind::closeBrace;
        ++at_;
    } else if (c == '<') {
        // The identifier's contents are dropped; only its kind is reported.
        const std::size_t close = data_.find('>', at_);
        if (close == std::string_view::npos)
            fail("unterminated identifier <...>");
        kind_ = Kind::guid;
        at_ = close + 1;
    } else if (c == '"') {
        // There are no escapes: the next quote ends the string, which may span lines.
        const std::size_t close = data_.find('"', at_ + 1);
        if (close == std::string_view::npos)
            fail("unterminated string");
        kind_ = Kind::string;
        text_.assign(data_.substr(at_ + 1, close - at_ - 1));
        at_ = close + 1;
    } else if (isNameStart(c)) {
        // Names are tried before numbers, so a word starting with 'e' or 'E' is a name although
        // both letters may occur inside a number.
        const std::size_t start = at_;
        while (at_ < data_.size() && isNameChar(data_[at_]))
            ++at_;
        kind_ = Kind::name;
        text_.assign(data_.substr(start, at_ - start));
    } else if (isNumberChar(c)) {
        const std::size_t start = at_;
        while (at_ < data_.size() && isNumberChar(data_[at_]))
            ++at_;
        const char* first = data_.data() + start;
        const char* last = data_.data() + at_;
        // from_chars accepts no leading plus sign.
        if (*first == '+')
            ++first;
        const auto [end, error] = std::from_chars(first, last, value_);
        // The whole run must be used up: for "1.2.3" from_chars stops at the second dot, end
        // differs from last and the number is refused.
        if (error != std::errc() || end != last || !std::isfinite(value_))
            fail("malformed number");
        kind_ = Kind::number;
    } else {
        fail("unexpected character");
    }
}

std::uint16_t XTokenizer::word() {
    if (data_.size() - at_ < 2)
        fail("data ends inside a token");
    std::uint16_t value = 0;
    // memcpy lets the value start at any offset, aligned or not.
    std::memcpy(&value, data_.data() + at_, 2);
    at_ += 2;
    return value;
}

std::uint32_t XTokenizer::dword() {
    if (data_.size() - at_ < 4)
        fail("data ends inside a token");
    std::uint32_t value = 0;
    std::memcpy(&value, data_.data() + at_, 4);
    at_ += 4;
    return value;
}

void XTokenizer::readBinaryToken() {
    for (;;) {
        // An open list comes before anything else: each call hands out one element, and the next
        // token number is read only once listLeft_ is 0.
        if (listLeft_ > 0) {
            --listLeft_;
            if (floatList_ && double_) {
                if (data_.size() - at_ < 8)
                    fail("data ends inside a float list");
                std::memcpy(&value_, data_.data() + at_, 8);
                at_ += 8;
            } else if (floatList_) {
                if (data_.size() - at_ < 4)
                    fail("data ends inside a float list");
                float single = 0;
                std::memcpy(&single, data_.data() + at_, 4);
                at_ += 4;
                value_ = single;
            } else {
                value_ = dword();
            }
            if (!std::isfinite(value_))
                fail("number that is not finite");
            kind_ = Kind::number;
            return;
        }
        if (at_ >= data_.size()) {
            kind_ = Kind::end;
            return;
        }
        const std::uint16_t token = word();
        switch (token) {
        case binaryName:
        case binaryString: {
            const std::uint32_t length = dword();
            if (length > data_.size() - at_)
                fail("name or string longer than the data");
            text_.assign(data_.substr(at_, length));
            at_ += length;
            if (token == binaryString)
                dword(); // the separator token that ends a string
            kind_ = token == binaryName ? Kind::name : Kind::string;
            return;
        }
        case binaryInteger:
            value_ = dword();
            kind_ = Kind::number;
            return;
        case binaryGuid:
            if (data_.size() - at_ < 16)
                fail("data ends inside an identifier");
            at_ += 16;
            kind_ = Kind::guid;
            return;
        case binaryIntegerList:
        case binaryFloatList: {
            const std::uint32_t length = dword();
            const std::size_t itemSize = token == binaryFloatList && double_ ? 8 : 4;
            // Dividing what is left avoids an overflow in length times itemSize. With 20 bytes
            // left and 8-byte floats, 20 / 8 is 2, so a length of 3 is refused.
            if (length > (data_.size() - at_) / itemSize)
                fail("list longer than the data");
            listLeft_ = length;
            floatList_ = token == binaryFloatList;
            // Goes back to the top for the first element; an empty list yields no token, and the
            // one after it is read instead.
            continue;
        }
        case binaryOpenBrace:
            kind_ = Kind::openBrace;
            return;
        case binaryCloseBrace:
            kind_ = Kind::closeBrace;
            return;
        case binaryComma:
        case binarySemicolon:
            continue;
        default:
            // Template declarations use further keyword tokens; data never does.
            if (token >= 12 && token <= 53) {
                // These keywords share one placeholder text, which replaces whatever an earlier
                // token left in text_.
                kind_ = Kind::name;
                text_ = "<keyword>";
                return;
            }
            fail("unknown binary token " + std::to_string(token));
        }
    }
}

std::string XTokenizer::name() {
    if (peek() != Kind::name)
        fail("expected a name");
    peeked_ = false;
    // The moved-from text_ is not read again: with peeked_ cleared, the next peek() reads a new
    // token first.
    return std::move(text_);
}

std::string XTokenizer::string() {
    if (peek() != Kind::string)
        fail("expected a string");
    peeked_ = false;
    return std::move(text_);
}

double XTokenizer::number() {
    if (peek() != Kind::number)
        fail("expected a number");
    peeked_ = false;
    return value_;
}

std::uint32_t XTokenizer::count() {
    const double value = number();
    // The range is checked before the cast, as converting a double outside it is undefined
    // behaviour. 3.0 passes, while -1 and 2.5 are refused.
    if (value < 0 || value > std::numeric_limits<std::uint32_t>::max() ||
        value != std::floor(value))
        fail("expected a count");
    return static_cast<std::uint32_t>(value);
}

void XTokenizer::skip() {
    peek();
    peeked_ = false;
}

void XTokenizer::expect(Kind brace) {
    if (peek() != brace)
        fail(brace == Kind::openBrace ? "expected '{'" : "expected '}'");
    peeked_ = false;
}

} // namespace asset
