/*
 * Turns numbers into text for the kit, either at fixed precision or with a float's full precision.
 */
#include "tools/kitgen/NumberText.h"

#include <cmath>
#include <cstdio>

namespace kitgen {

std::string fixedText(double value) {
    // Round to the printed precision first so that tiny negatives print as 0.
    double rounded = std::round(value * 1e6) / 1e6;
    // -0.0 compares equal to 0.0, so this assignment drops the sign.
    if (rounded == 0.0) {
        rounded = 0.0;
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.6f", rounded);
    return buffer;
}

std::string shortText(double value) {
    std::string text = fixedText(value);
    // Stops at the point at the latest, so "100.000000" becomes "100." and then "100".
    while (text.back() == '0') {
        text.pop_back();
    }
    if (text.back() == '.') {
        text.pop_back();
    }
    return text;
}

std::string floatText(float value) {
    if (value == 0.0f) {
        return "0";
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    return buffer;
}

} // namespace kitgen
