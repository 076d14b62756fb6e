#pragma once

#include <string>

namespace kitgen {

// Fixed six-decimal text of a number, the same on every run and locale ("-0" becomes "0").
std::string fixedText(double value);

// Shortest form of fixedText: trailing zeros and a trailing point removed ("0.5", "8", "-1.25").
std::string shortText(double value);

// Nine significant digits: enough for a float to read back exactly (used for quaternions, whose
// rounding would otherwise show in every matrix made from them).
std::string floatText(float value);

} // namespace kitgen
