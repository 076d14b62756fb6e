#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace asset {

// A malformed ".x" file: what() says what was wrong.
class XFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The tokens of the data part of an ".x" file (after its 16-byte header), in
// the text or the binary encoding. The separators ',' and ';' are dropped:
// the templates' counts say where every list ends, and exporters disagree on
// where separators go. Numbers come one at a time, also from the binary
// encoding's integer and float lists. Every read is checked against the end
// of the data; nothing is allocated beyond the token read.
class XTokenizer {
public:
    enum class Kind { name, string, number, openBrace, closeBrace, guid, end };

    XTokenizer(std::string_view data, bool binary, bool doublePrecision);

    // The kind of the next token, without taking it.
    Kind peek();
    // Takes a name token; throws when the next token is something else.
    std::string name();
    // Takes a string token ("..." in text).
    std::string string();
    // Takes one number; throws when the next token is not one.
    double number();
    std::uint32_t count();
    // Takes the next token whatever it is (a name, string or number is read and
    // dropped).
    void skip();
    // Takes '{' or '}' or throws.
    void expect(Kind brace);

    // A bound on how many more numbers the data can hold: every number takes
    // at least one byte. Declared counts are checked against it before use.
    std::size_t numbersLeft() const { return listLeft_ + (data_.size() - at_); }

private:
    void skipSpaceAndSeparators();
    void readTextToken();
    void readBinaryToken();
    std::uint16_t word();
    std::uint32_t dword();
    [[noreturn]] void fail(const std::string& what) const;

    std::string_view data_;
    std::size_t at_ = 0;
    bool binary_;
    bool double_;

    // The next token once peeked.
    bool peeked_ = false;
    Kind kind_ = Kind::end;
    std::string text_;
    double value_ = 0;
    // Numbers still to come from a binary list, and whether they are floats.
    std::size_t listLeft_ = 0;
    bool floatList_ = false;
};

} // namespace asset
