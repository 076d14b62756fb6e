#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace fx {

// Splits effect-file text into tokens, skipping comments and white space, and
// hands out program bodies as raw text. Faults raise ParseError with the line.
class EffectLexer {
public:
    enum class Kind { Identifier, Integer, Float, Symbol, End };

    struct Token {
        Kind kind = Kind::End;
        std::string_view text;
        int line = 1;
        std::int64_t integer = 0; // Integer tokens
        double number = 0.0;      // Integer and Float tokens
    };

    // The text of a program body and the line its first character is on.
    struct Body {
        std::string text;
        int firstLine = 1;
    };

    explicit EffectLexer(std::string_view source);

    const Token& peek() const { return current_; }
    Token next();

    // With the next token a "{": consumes it, the text up to the matching "}"
    // (braces counted outside GLSL comments) and that "}".
    Body readBody();

private:
    Token scan();
    void skipSpaceAndComments();
    Token scanNumber();

    std::string_view source_;
    std::size_t position_ = 0;
    int line_ = 1;
    Token current_;
};

} // namespace fx
