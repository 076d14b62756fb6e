#include "game/level/LuaLiteral.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace trelis {

std::string escapeLuaString(std::string_view text) {
    std::string escaped;
    appendEscapedLuaString(escaped, text);
    return escaped;
}

void appendEscapedLuaString(std::string& escaped, std::string_view text) {
    escaped.reserve(escaped.size() + text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '\\':
            escaped += "\\\\";
            break;
        case '\'':
            escaped += "\\'";
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\r':
            escaped += "\\r";
            break;
        case '\t':
            escaped += "\\t";
            break;
        default:
            if (byte < 0x20 || byte == 0x7f) {
                // Three digits, so a following digit cannot join the escape.
                char code[5];
                std::snprintf(code, sizeof code, "\\%03u", static_cast<unsigned>(byte));
                escaped += code;
            } else {
                escaped += c;
            }
        }
    }
}

std::string formatLuaNumber(double number) {
    std::string text;
    appendLuaNumber(text, number);
    return text;
}

void appendLuaNumber(std::string& out, double number) {
    if (std::isnan(number)) {
        out += "0/0";
        return;
    }
    if (std::isinf(number)) {
        out += number > 0 ? "1/0" : "-1/0";
        return;
    }
    char text[32];
    const auto result =
        std::to_chars(text, text + sizeof text, number, std::chars_format::general, 6);
    out.append(text, result.ptr);
}

} // namespace trelis
