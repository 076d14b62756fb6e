/*
 * Judges shader sources by scanning their text line by line, without parsing the language.
 * Comments are stripped first, then each line is checked for a few directives and for words the
 * device is set up to lack. Each problem adds a message to a log, and a program compiles exactly
 * when the logs of both stages are empty.
 */
#include "platform/gpu/recording/ProgramCheck.h"

#include <cctype>
#include <sstream>

namespace gpu::recording {
namespace {

bool isWordCharacter(char c) {
    // The cast matters because isalnum is undefined for negative values, which a plain char can
    // have for non-ASCII bytes.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

bool containsWord(const std::string& line, const std::string& word) {
    // After a hit inside a longer word the search goes on one character later. The word "texture"
    // is found in "texture(s, uv)" but not in "textureLod".
    for (std::size_t at = line.find(word); at != std::string::npos; at = line.find(word, at + 1)) {
        const bool startsWord = at == 0 || !isWordCharacter(line[at - 1]);
        const std::size_t end = at + word.size();
        if (startsWord && (end == line.size() || !isWordCharacter(line[end]))) {
            return true;
        }
    }
    return false;
}

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The messages about one stage's source, "0:<line>(1): error: <message>" each.
std::string checkSource(const std::string& source, const DeviceTypeConfig& device) {
    std::string log;
    auto error = [&](int line, const std::string& message) {
        log += "0:" + std::to_string(line) + "(1): error: " + message + "\n";
    };
    // Returns at once so that a blank source gets one message and not a second one about the
    // missing version.
    if (trimmed(source).empty()) {
        error(1, "empty source");
        return log;
    }
    std::istringstream lines(source);
    std::string line;
    int number = 0;
    bool versionSeen = false;
    // Declared outside the loop because a block comment can run over several lines.
    bool inComment = false;
    while (std::getline(lines, line)) {
        ++number;
        // Drop comments so that features named in them do not count.
        std::string code;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (inComment) {
                // At the last character compare sees just one character and finds no match, so it
                // does not read past the line.
                if (line.compare(i, 2, "*/") == 0) {
                    inComment = false;
                    ++i;
                }
            } else if (line.compare(i, 2, "/*") == 0) {
                inComment = true;
                ++i;
            } else if (line.compare(i, 2, "//") == 0) {
                break;
            } else {
                code += line[i];
            }
        }
        const std::string directive = trimmed(code);
        if (directive.rfind("#version", 0) == 0) {
            versionSeen = true;
            // Starts after the eight characters of "#version" and stops at the first non-digit:
            // "#version 330 core" gives 330.
            const std::uint32_t version =
                static_cast<std::uint32_t>(std::atoi(directive.c_str() + 8));
            if (version > device.shadingLanguageVersion) {
                error(number, "GLSL " + std::to_string(version) +
                                  " is not supported (the device has GLSL " +
                                  std::to_string(device.shadingLanguageVersion) + ")");
            }
        } else if (directive.rfind("#line", 0) == 0) {
            number = std::atoi(directive.c_str() + 5) - 1; // the next line has the given number
        } else if (directive.rfind("#error", 0) == 0) {
            error(number, trimmed(directive.substr(6)));
        }
        // Directive lines are searched too, so naming a missing extension in one is enough to
        // fail. A feature is reported once per line, however often it occurs there.
        for (const std::string& feature : device.missingFeatures) {
            if (containsWord(code, feature)) {
                error(number, "'" + feature + "' is not available on this device");
            }
        }
    }
    if (!versionSeen) {
        error(1, "no #version directive");
    }
    return log;
}

} // namespace

ProgramCheck ProgramCheck::of(const std::string& vertexSource, const std::string& fragmentSource,
                              const DeviceTypeConfig& device) {
    ProgramCheck check;
    // The pairs hold pointers, so the sources are not copied. Both stages are checked even if the
    // first has errors, and the log then shows the messages of both.
    for (auto [stage, source] :
         {std::pair{"vertex", &vertexSource}, {"fragment", &fragmentSource}}) {
        const std::string messages = checkSource(*source, device);
        if (!messages.empty()) {
            check.log += std::string(stage) + " shader:\n" + messages;
        }
    }
    check.compiles = check.log.empty();
    return check;
}

} // namespace gpu::recording
