#pragma once

#include "game/level/FloatText.h"

#include <cstddef>
#include <string_view>

namespace trelis {

// The most bytes writeEscapedLuaString writes for one byte of text.
inline constexpr std::size_t maxEscapedByteLength = 4;

// Writes text that Lua reads back as exactly these bytes between single quotes and returns
// its end: backslash, single quote, line feed, carriage return and the other control bytes
// are escaped; all other bytes (including non-ASCII) stay as they are.
char* writeEscapedLuaString(char* out, std::string_view text);

// The most bytes writeLuaNumber writes.
inline constexpr std::size_t maxLuaNumberLength = maxFloatTextLength;

// Writes a number as C's "%g" writes it in the C locale (six significant digits), whatever
// the process's locale, and returns its end. Infinities and NaN become the Lua expressions
// 1/0, -1/0 and 0/0, so the file stays readable.
char* writeLuaNumber(char* out, float number);

} // namespace trelis
