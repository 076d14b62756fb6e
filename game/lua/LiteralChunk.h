#pragma once

#include <functional>
#include <string_view>

struct lua_State;

namespace trelis {

// Runs a chunk that only assigns literal values to global names, as level and definition files
// do, by building the values through Lua's API instead of compiling the chunk:
//   chunk     = { Name '=' value [';'] }
//   value     = 'nil' | 'true' | 'false' | string | number | table
//   number    = ['-'] numeral ['/' ['-'] numeral]        (so 1/0, -1/0 and 0/0 read too)
//   table     = '{' [ field { (',' | ';') field } [',' | ';'] ] '}'
//   field     = Name '=' value | value
// with Lua's comments, whitespace, numerals and short strings (escapes \a \b \f \n \r \t \v
// \\ \" \' \ddd \xhh). The globals then hold what Lua's run of the chunk leaves, value for
// value, at a small part of its cost. Any other text (another statement or expression, a
// keyed field "[k] =", a long string, an unknown escape, nesting deep enough that Lua might
// refuse it, a syntax error) makes the chunk "not literal" and assigns nothing: it is then
// Lua's to run, and to report on.
class LiteralChunk {
public:
    enum class Outcome { built, notLiteral, stopped, outOfMemory };

    // Builds the chunk's globals into state. `stopped` is asked every few thousand values;
    // once it answers true the build ends and assigns nothing (it must not throw). Memory comes
    // from the state's allocator, so a refused allocation ends the build (outOfMemory) with nothing
    // assigned and Lua's error message on the stack.
    static Outcome run(lua_State* state, std::string_view text,
                       const std::function<bool()>& stopped);
};

} // namespace trelis
