#pragma once

namespace trelis {

// The most bytes writeFloatText writes ("-1.17549e-38" and the like).
inline constexpr int maxFloatTextLength = 13;

// Writes a finite float as C's "%g" writes it widened to double in the C locale (six
// significant digits, the exact binary value rounded half to even, trailing zeros dropped,
// exponent form below 1e-4 and from 1e6 on) and returns the end of the text. Integer
// arithmetic on the float's bits makes it several times faster than printf or a general
// double conversion; the few floats below 1e-26 go through std::to_chars.
char* writeFloatText(char* out, float value);

} // namespace trelis
