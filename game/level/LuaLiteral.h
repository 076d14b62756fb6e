#pragma once

#include <string>
#include <string_view>

namespace trelis {

// Text that Lua reads back as exactly these bytes between single quotes:
// backslash, single quote, line feed, carriage return and the other control
// bytes are escaped; all other bytes (including non-ASCII) stay as they are.
std::string escapeLuaString(std::string_view text);
// The same escaped text appended to out.
void appendEscapedLuaString(std::string& out, std::string_view text);

// A number as C's "%g" writes it in the C locale (six significant digits),
// whatever the process's locale. Infinities and NaN become the Lua
// expressions 1/0, -1/0 and 0/0, so the file stays readable.
std::string formatLuaNumber(double number);
// The same text appended to out.
void appendLuaNumber(std::string& out, double number);

} // namespace trelis
