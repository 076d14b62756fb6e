/*
 * Splits effect source into tokens, holding one token of lookahead in current_ while position_ and
 * line_ stand just past it. The constructor fills the lookahead and next() hands it out and
 * refills it. Program bodies are not tokenized: readBody takes over when the lookahead is their
 * opening brace, copies the raw text and then resumes scanning. Token texts are views into the
 * source, so the source must outlive the lexer and its tokens. Malformed input throws ParseError
 * with a line number.
 */
#include "platform/fx/EffectLexer.h"

#include "platform/fx/ParseError.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace fx {

namespace {

bool isIdentifierStart(char c) {
    // The cast is needed because the cctype functions are undefined for negative values, which a
    // plain char can hold for bytes above 127.
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool isIdentifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

} // namespace

EffectLexer::EffectLexer(std::string_view source) : source_(source) {
    current_ = scan();
}

// The following token is scanned before this one is returned, so a fault in that following token
// throws from here.
EffectLexer::Token EffectLexer::next() {
    Token token = current_;
    current_ = scan();
    return token;
}

void EffectLexer::skipSpaceAndComments() {
    while (position_ < source_.size()) {
        const char c = source_[position_];
        if (c == '\n') {
            ++line_;
            ++position_;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++position_;
        } else if (source_.substr(position_, 2) == "//") {
            // Stops at the newline without consuming it, so the outer loop counts the line.
            while (position_ < source_.size() && source_[position_] != '\n')
                ++position_;
        } else if (source_.substr(position_, 2) == "/*") {
            const int startLine = line_;
            position_ += 2;
            while (position_ < source_.size() && source_.substr(position_, 2) != "*/") {
                if (source_[position_] == '\n')
                    ++line_;
                ++position_;
            }
            // A closing mark found leaves at least two characters, so reaching the end means there
            // was none; the error names the line where the comment began.
            if (position_ >= source_.size())
                throw ParseError(startLine, "unterminated comment");
            position_ += 2;
        } else {
            return;
        }
    }
}

EffectLexer::Token EffectLexer::scan() {
    skipSpaceAndComments();
    Token token;
    // Taken after the skip, so it is the line the token itself is on.
    token.line = line_;
    if (position_ >= source_.size())
        return token;
    const char c = source_[position_];
    if (isIdentifierStart(c)) {
        const std::size_t start = position_;
        while (position_ < source_.size() && isIdentifierChar(source_[position_]))
            ++position_;
        token.kind = Kind::Identifier;
        token.text = source_.substr(start, position_ - start);
        return token;
    }
    // A dot starts a number only when a digit follows: ".5" is a float, while a lone "." ends at
    // the unexpected character error below.
    if (isDigit(c) ||
        (c == '.' && position_ + 1 < source_.size() && isDigit(source_[position_ + 1])))
        return scanNumber();
    // The minus is a symbol of its own, so numbers from this lexer are never negative and the sign
    // is left to whoever reads the tokens.
    if (std::string_view("{}[]=;,|-").find(c) != std::string_view::npos) {
        token.kind = Kind::Symbol;
        token.text = source_.substr(position_, 1);
        ++position_;
        return token;
    }
    if (std::isprint(static_cast<unsigned char>(c)))
        throw ParseError(line_, std::string("unexpected character '") + c + "'");
    throw ParseError(line_, "unexpected byte " + std::to_string(static_cast<unsigned char>(c)));
}

EffectLexer::Token EffectLexer::scanNumber() {
    Token token;
    token.line = line_;
    const std::size_t start = position_;
    if (source_.substr(position_, 2) == "0x" || source_.substr(position_, 2) == "0X") {
        position_ += 2;
        const std::size_t digits = position_;
        while (position_ < source_.size() &&
               std::isxdigit(static_cast<unsigned char>(source_[position_])))
            ++position_;
        std::uint64_t value = 0;
        const auto result =
            std::from_chars(source_.data() + digits, source_.data() + position_, value, 16);
        // Refuses "0x" without digits and anything wider than 32 bits; parsing into 64 bits lets
        // 0x100000000 be seen as too large instead of wrapping.
        if (position_ == digits || result.ec != std::errc() || value > 0xFFFFFFFFu)
            throw ParseError(line_, "bad hexadecimal number '" +
                                        std::string(source_.substr(start, position_ - start)) +
                                        "'");
        token.kind = Kind::Integer;
        token.integer = static_cast<std::int64_t>(value);
    } else {
        bool isFloat = false;
        while (position_ < source_.size() && isDigit(source_[position_]))
            ++position_;
        if (position_ < source_.size() && source_[position_] == '.') {
            isFloat = true;
            ++position_;
            while (position_ < source_.size() && isDigit(source_[position_]))
                ++position_;
        }
        if (position_ < source_.size() &&
            (source_[position_] == 'e' || source_[position_] == 'E')) {
            // Looks ahead without moving position_, so the "e" is consumed only when digits
            // follow. For "2e+" position_ stays on the "e", and the check at the end of this
            // method rejects the number.
            std::size_t exponent = position_ + 1;
            if (exponent < source_.size() && (source_[exponent] == '+' || source_[exponent] == '-'))
                ++exponent;
            if (exponent < source_.size() && isDigit(source_[exponent])) {
                isFloat = true;
                position_ = exponent;
                while (position_ < source_.size() && isDigit(source_[position_]))
                    ++position_;
            }
        }
        // Copied before the f suffix is passed, which leaves the suffix out of the conversion and
        // gives strtod the terminated string it needs.
        const std::string digits(source_.substr(start, position_ - start));
        if (position_ < source_.size() &&
            (source_[position_] == 'f' || source_[position_] == 'F')) {
            isFloat = true;
            ++position_;
        }
        if (isFloat) {
            token.kind = Kind::Float;
            token.number = std::strtod(digits.c_str(), nullptr);
            // An exponent too large, as in 1e999, makes strtod return infinity.
            if (!std::isfinite(token.number))
                throw ParseError(line_, "number out of range '" + digits + "'");
        } else {
            const auto result =
                std::from_chars(digits.data(), digits.data() + digits.size(), token.integer);
            // The same 32-bit limit as for hexadecimal: 4294967295 passes and 4294967296 does not.
            if (result.ec != std::errc() || token.integer > 0xFFFFFFFFll)
                throw ParseError(line_, "number out of range '" + digits + "'");
            token.kind = Kind::Integer;
        }
    }
    // A number must not run into a name: "12ab" is an error quoting "12a", not the number 12
    // followed by an identifier.
    if (position_ < source_.size() && isIdentifierChar(source_[position_]))
        throw ParseError(line_, "bad number '" +
                                    std::string(source_.substr(start, position_ - start + 1)) +
                                    "'");
    // Integers fill number too, so a reader that wants a float can use that field for either kind.
    token.number = token.kind == Kind::Integer ? static_cast<double>(token.integer) : token.number;
    token.text = source_.substr(start, position_ - start);
    return token;
}

// Returns the text between the braces unchanged, comments and nested braces included. It must be
// called while the opening brace is still the lookahead, before next() takes it, because a further
// scan would read into the body.
EffectLexer::Body EffectLexer::readBody() {
    if (current_.kind != Kind::Symbol || current_.text != "{")
        throw ParseError(current_.line, "expected '{' before the program body");
    // current_ was scanned, so position_ is just past the "{".
    position_ = static_cast<std::size_t>(current_.text.data() - source_.data()) + 1;
    line_ = current_.line;
    Body body;
    body.firstLine = line_;
    const int openLine = line_;
    const std::size_t start = position_;
    int depth = 1;
    while (position_ < source_.size()) {
        const char c = source_[position_];
        if (c == '\n') {
            ++line_;
            ++position_;
        } else if (source_.substr(position_, 2) == "//") {
            while (position_ < source_.size() && source_[position_] != '\n')
                ++position_;
        } else if (source_.substr(position_, 2) == "/*") {
            position_ += 2;
            while (position_ < source_.size() && source_.substr(position_, 2) != "*/") {
                if (source_[position_] == '\n')
                    ++line_;
                ++position_;
            }
            // An unclosed comment is clamped to the end of the source; depth is then still above
            // zero, so the missing brace error reports it.
            position_ = std::min(position_ + 2, source_.size());
        } else {
            // Only braces outside comments count. In "{ a { b } }" depth goes 1, 2, 1, 0, and the
            // break leaves position_ on the last brace, which keeps that brace out of the text.
            if (c == '{')
                ++depth;
            else if (c == '}' && --depth == 0)
                break;
            ++position_;
        }
    }
    if (depth != 0)
        throw ParseError(openLine, "program body not closed: missing '}'");
    body.text = std::string(source_.substr(start, position_ - start));
    // Steps over the closing brace and refills the lookahead, so next() continues with the token
    // after the body.
    ++position_;
    current_ = scan();
    return body;
}

} // namespace fx
