/*
 * Turns strings and floats into Lua source text at a caller-supplied pointer and returns the
 * position after the last byte. Strings are copied in plain runs broken by escapes, and finite
 * floats go on to writeFloatText. No terminator is written and no room is checked, so the caller
 * must size the buffer beforehand.
 */
#include "game/level/LuaLiteral.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace trelis {

namespace {

bool needsEscape(char c) {
    // As a signed char, a byte of 0x80 or more would be negative and pass the < 0x20 test, so
    // non-ASCII text would be escaped.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f || c == '\\' || c == '\'';
}

char* writeEscape(char* out, char c) {
    *out++ = '\\';
    switch (c) {
    case '\\':
    case '\'':
        *out++ = c;
        return out;
    case '\n':
        *out++ = 'n';
        return out;
    case '\r':
        *out++ = 'r';
        return out;
    case '\t':
        *out++ = 't';
        return out;
    default: {
        // Three digits, so a following digit cannot join the escape.
        const auto byte = static_cast<unsigned char>(c);
        *out++ = static_cast<char>('0' + byte / 100);
        *out++ = static_cast<char>('0' + byte / 10 % 10);
        *out++ = static_cast<char>('0' + byte % 10);
        return out;
    }
    }
}

char* copy(char* out, const char* begin, const char* end) {
    const auto length = static_cast<std::size_t>(end - begin);
    std::memcpy(out, begin, length);
    return out + length;
}

char* copy(char* out, std::string_view text) {
    return copy(out, text.data(), text.data() + text.size());
}

} // namespace

char* writeEscapedLuaString(char* out, std::string_view text) {
    const char* plain = text.data();
    const char* const end = plain + text.size();
    for (const char* escaped = std::find_if(plain, end, needsEscape); escaped != end;
         escaped = std::find_if(plain, end, needsEscape)) {
        // For it's, the run it is copied, then \' is written, and s is left to the final copy.
        out = writeEscape(copy(out, plain, escaped), *escaped);
        plain = escaped + 1;
    }
    return copy(out, plain, end);
}

char* writeLuaNumber(char* out, float number) {
    if (std::isnan(number))
        return copy(out, "0/0");
    if (std::isinf(number))
        return number > 0 ? copy(out, "1/0") : copy(out, "-1/0");
    return writeFloatText(out, number);
}

} // namespace trelis
