#include "tools/cli/LevelDumper.h"

#include <charconv>
#include <cstdio>

namespace tamblo::cli {

std::string LevelDumper::quoted(const std::string& text) {
    std::string result = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            result += "\\\"";
            break;
        case '\\':
            result += "\\\\";
            break;
        case '\n':
            result += "\\n";
            break;
        case '\r':
            result += "\\r";
            break;
        case '\t':
            result += "\\t";
            break;
        default:
            if (byte < 0x20 || byte == 0x7f) {
                char code[5];
                std::snprintf(code, sizeof code, "\\x%02x", static_cast<unsigned>(byte));
                result += code;
            } else {
                result += c;
            }
        }
    }
    return result + "\"";
}

std::string LevelDumper::number(float value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

void LevelDumper::writeMatrix(const trelis::LevelMatrix& matrix) {
    for (int row = 0; row < 4; ++row) {
        out_ << "  row";
        for (int column = 0; column < 4; ++column)
            out_ << ' ' << number(matrix[static_cast<std::size_t>(row * 4 + column)]);
        out_ << '\n';
    }
}

void LevelDumper::addStatic(const std::string& name, const std::string& clazz,
                            const trelis::LevelMatrix& matrix, bool flipCull) {
    out_ << "static " << quoted(name) << " class " << quoted(clazz) << " flipCull "
         << (flipCull ? 1 : 0) << '\n';
    writeMatrix(matrix);
}

void LevelDumper::addStaticLink(const std::string& e1name, const std::string& e2name,
                                const std::string& tag1name, const std::string& tag2name,
                                const trelis::LevelFlips& flips1,
                                const trelis::LevelFlips& flips2) {
    out_ << "link " << quoted(e1name) << " tag " << quoted(tag1name) << " flips "
         << number(flips1[0]) << ' ' << number(flips1[1]) << ' ' << number(flips1[2]) << " to "
         << quoted(e2name) << " tag " << quoted(tag2name) << " flips " << number(flips2[0]) << ' '
         << number(flips2[1]) << ' ' << number(flips2[2]) << '\n';
}

void LevelDumper::addThing(const std::string& name, const std::string& clazz,
                           const std::string& staticName, const trelis::LevelMatrix& matrix) {
    out_ << "thing " << quoted(name) << " class " << quoted(clazz) << " static "
         << quoted(staticName) << '\n';
    writeMatrix(matrix);
}

} // namespace tamblo::cli
