/*
 * Writes level records as text that keeps names and numbers exact. dump walks the three record
 * lists and passes each record to its writer, which builds a line from quoted and number; statics
 * and things then add their matrix. Nothing is kept between records except the output stream,
 * which the caller must keep alive.
 */
#include "tools/cli/LevelDumper.h"

#include <charconv>
#include <cstdio>

namespace tamblo::cli {

std::string LevelDumper::quoted(const std::string& text) {
    std::string result = "\"";
    for (const char c : text) {
        // Where char is signed, a byte such as 0xE9 is negative and would pass the test for
        // control bytes below; the unsigned copy prevents that.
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
                // Room for the backslash, the x, two digits and the terminator: byte 0x1b becomes
                // \x1b.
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
    // to_chars without a precision picks the shortest exact form, so 0.1f gives 0.1, and it
    // ignores the locale. It writes no terminator, so the end comes from result.ptr.
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

void LevelDumper::writeMatrix(const trelis::LevelMatrix& matrix) {
    for (int row = 0; row < 4; ++row) {
        out_ << "  row";
        // Rows are stored one after another, so row 3 is elements 12 to 15.
        for (int column = 0; column < 4; ++column)
            out_ << ' ' << number(matrix[static_cast<std::size_t>(row * 4 + column)]);
        out_ << '\n';
    }
}

void LevelDumper::dump(const trelis::LevelRecords& records) {
    for (const trelis::StaticRecord& record : records.statics)
        writeStatic(record);
    for (const trelis::LinkRecord& record : records.links)
        writeLink(record);
    for (const trelis::ThingRecord& record : records.things)
        writeThing(record);
}

void LevelDumper::writeStatic(const trelis::StaticRecord& s) {
    out_ << "static " << quoted(s.name) << " class " << quoted(s.clazz) << " flipCull "
         << (s.flipCull ? 1 : 0) << '\n';
    writeMatrix(s.matrix);
}

void LevelDumper::writeLink(const trelis::LinkRecord& l) {
    out_ << "link " << quoted(l.e1name) << " tag " << quoted(l.tag1name) << " flips "
         << number(l.flips1[0]) << ' ' << number(l.flips1[1]) << ' ' << number(l.flips1[2])
         << " to " << quoted(l.e2name) << " tag " << quoted(l.tag2name) << " flips "
         << number(l.flips2[0]) << ' ' << number(l.flips2[1]) << ' ' << number(l.flips2[2]) << '\n';
}

void LevelDumper::writeThing(const trelis::ThingRecord& t) {
    out_ << "thing " << quoted(t.name) << " class " << quoted(t.clazz) << " static "
         << quoted(t.staticName) << '\n';
    writeMatrix(t.matrix);
}

} // namespace tamblo::cli
