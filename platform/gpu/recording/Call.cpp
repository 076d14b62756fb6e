/*
 * Writes a recorded call as text and tests it against name patterns, both with the help of the
 * kind, the part of a label before '#'.
 */
#include "platform/gpu/recording/Call.h"

namespace gpu::recording {
namespace {

std::string kindOf(const std::string& label) {
    // A label without '#' is its own kind, as npos makes substr take it whole.
    return label.substr(0, label.find('#'));
}

bool isDeviceLevel(const std::string& label) {
    const std::string kind = kindOf(label);
    return kind == "System" || kind == "Device";
}

} // namespace

std::string Call::text() const {
    std::string text = isDeviceLevel(object) ? name : object + "." + name;
    text += '(';
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0) {
            text += ", ";
        }
        text += arguments[i];
    }
    text += ')';
    return text;
}

bool Call::matches(const std::string& pattern) const {
    return callMatches(pattern, object, name);
}

bool callMatches(const std::string& pattern, const std::string& object, const std::string& name) {
    if (pattern == name) {
        return true;
    }
    // "Texture.LockRect" splits into the target "Texture", the kind of "Texture#3"; a target
    // "Texture#4" equals neither that kind nor that label.
    const std::size_t dot = pattern.rfind('.');
    if (dot == std::string::npos || pattern.compare(dot + 1, std::string::npos, name) != 0) {
        return false;
    }
    const std::string target = pattern.substr(0, dot);
    return target == object || target == kindOf(object);
}

} // namespace gpu::recording
