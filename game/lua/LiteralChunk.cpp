#include "game/lua/LiteralChunk.h"

#include <lua.hpp>

#include <charconv>
#include <cstring>
#include <system_error>

namespace trelis {

namespace {

// Kept well inside what Lua's compiler takes, so that every chunk built here is one Lua would
// also run: constructors nest at most maxDepth deep, and the registers a chunk's compiled code
// would hold at once (per open constructor: the table, a key and up to a flush of pending
// items) stay under Lua's 255.
constexpr int maxDepth = 100;
constexpr int maxRegisters = 200;
constexpr lua_Integer itemsPerFlush = 50;
// Stack slots a value takes while it is read: a quotient's two numbers, a string's buffer.
constexpr int valueSlots = 4;
// Lua reads no longer numerals either.
constexpr std::size_t maxNumeralLength = 200;
constexpr unsigned valuesPerStopCheck = 4096;
// Tables deeper than the top level are made with room for what the last one at their depth
// held, up to this many elements: records of a level file come alike.
constexpr int maxSizeHint = 64;

constexpr std::string_view keywords[] = {"and",   "break", "do",       "else", "elseif", "end",
                                         "false", "for",   "function", "goto", "if",     "in",
                                         "local", "nil",   "not",      "or",   "repeat", "return",
                                         "then",  "true",  "until",    "while"};

// Strings met lately, each kept interned on the stack: the keys of a file's records, and many
// of their values (class names, tag names), repeat from record to record, and interning a
// string again costs a look into Lua's string table that mostly misses the cache.
constexpr int recentSize = 16;
struct Recent {
    int firstSlot;
    const char* text[recentSize];
    std::size_t length[recentSize];
};

// What the build works on. It runs inside a protected call whose errors unwind past its frames
// without destructors, so it holds nothing that needs one.
struct Parser {
    lua_State* state;
    const char* at;
    const char* end;
    const std::function<bool()>* stopped;
    LiteralChunk::Outcome outcome;
    int depth;
    int registers;
    unsigned untilStopCheck;
    int arrayHint[maxDepth + 1];
    int recordHint[maxDepth + 1];
    Recent keys;
    Recent values;
};

using Name = std::string_view;

// Lua's character classes in the C locale.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool isHexDigit(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isKeyword(Name name) {
    // Every keyword starts with a lower-case letter.
    if (name.empty() || name[0] < 'a' || name[0] > 'w')
        return false;
    for (const std::string_view keyword : keywords)
        if (keyword == name)
            return true;
    return false;
}

bool is(const Parser& p, char c) {
    return p.at < p.end && *p.at == c;
}

bool isNext(const Parser& p, char c) {
    return p.end - p.at >= 2 && p.at[1] == c;
}

// The level of a long bracket "[" "="* "[" at p.at, or -1 when there is none.
int longBracketLevel(const Parser& p) {
    const char* c = p.at + 1;
    while (c < p.end && *c == '=')
        ++c;
    return c < p.end && *c == '[' ? static_cast<int>(c - p.at - 1) : -1;
}

// Whether the "]" at p.at closes a long bracket of the level.
bool closesLongBracket(const Parser& p, int level) {
    if (p.end - p.at < level + 2 || p.at[level + 1] != ']')
        return false;
    for (int i = 1; i <= level; ++i)
        if (p.at[i] != '=')
            return false;
    return true;
}

// Skips whitespace and comments; false at a long comment that does not end.
bool skipBlank(Parser& p) {
    for (;;) {
        while (p.at < p.end && isSpace(*p.at))
            ++p.at;
        if (!is(p, '-') || !isNext(p, '-'))
            return true;
        p.at += 2;
        const int level = is(p, '[') ? longBracketLevel(p) : -1;
        if (level < 0) {
            while (p.at < p.end && *p.at != '\n' && *p.at != '\r')
                ++p.at;
            continue;
        }
        p.at += level + 2;
        for (;; ++p.at) {
            if (p.at == p.end)
                return false;
            if (*p.at == ']' && closesLongBracket(p, level))
                break;
        }
        p.at += level + 2;
    }
}

Name readName(Parser& p) {
    const char* const start = p.at;
    while (p.at < p.end && (isAlpha(*p.at) || isDigit(*p.at)))
        ++p.at;
    return Name(start, static_cast<std::size_t>(p.at - start));
}

// Pushes the string text[0, length) through the recent strings.
void pushRecent(lua_State* state, Recent& recent, const char* text, std::size_t length) {
    const std::size_t i =
        length == 0 ? 0 : (length * 7 + static_cast<unsigned char>(text[length - 1])) % recentSize;
    const int slot = recent.firstSlot + static_cast<int>(i);
    if (recent.text[i] && recent.length[i] == length &&
        std::memcmp(recent.text[i], text, length) == 0) {
        lua_pushvalue(state, slot);
        return;
    }
    lua_pushlstring(state, text, length);
    lua_pushvalue(state, -1);
    lua_replace(state, slot);
    recent.text[i] = text;
    recent.length[i] = length;
}

// Makes the stack slots of the recent strings.
void makeRecent(lua_State* state, Recent& recent) {
    recent.firstSlot = lua_gettop(state) + 1;
    for (int i = 0; i < recentSize; ++i)
        lua_pushnil(state);
}

// Pushes nil, true or false for their keyword.
bool pushKeywordValue(lua_State* state, Name name) {
    if (name == "nil")
        lua_pushnil(state);
    else if (name == "true" || name == "false")
        lua_pushboolean(state, name == "true");
    else
        return false;
    return true;
}

// An "=" that is not "==".
bool takeAssign(Parser& p) {
    if (!is(p, '=') || isNext(p, '='))
        return false;
    ++p.at;
    return true;
}

// One escape after a backslash, added to buffer.
bool readEscape(Parser& p, luaL_Buffer& buffer) {
    if (p.at == p.end)
        return false;
    const char c = *p.at++;
    // The escapes of one letter or quote and the bytes they stand for.
    constexpr std::string_view named = "abfnrtv\\\"'";
    constexpr std::string_view meant = "\a\b\f\n\r\t\v\\\"'";
    if (const std::size_t i = named.find(c); i != std::string_view::npos) {
        luaL_addchar(&buffer, meant[i]);
        return true;
    }
    switch (c) {
    case '\n':
    case '\r':
        // A line break, "\r\n" and "\n\r" counting as one.
        if (p.at < p.end && (*p.at == '\n' || *p.at == '\r') && *p.at != c)
            ++p.at;
        luaL_addchar(&buffer, '\n');
        return true;
    case 'z':
        while (p.at < p.end && isSpace(*p.at))
            ++p.at;
        return true;
    case 'x': {
        if (p.end - p.at < 2 || !isHexDigit(p.at[0]) || !isHexDigit(p.at[1]))
            return false;
        const auto value = [](char h) { return isDigit(h) ? h - '0' : (h | 0x20) - 'a' + 10; };
        luaL_addchar(&buffer, static_cast<char>(value(p.at[0]) * 16 + value(p.at[1])));
        p.at += 2;
        return true;
    }
    default: {
        if (!isDigit(c))
            return false;
        int value = c - '0';
        for (int digits = 1; digits < 3 && p.at < p.end && isDigit(*p.at); ++digits)
            value = value * 10 + (*p.at++ - '0');
        if (value > 255)
            return false;
        luaL_addchar(&buffer, static_cast<char>(value));
        return true;
    }
    }
}

// A short string at p.at, pushed as its bytes.
bool pushString(Parser& p) {
    const char quote = *p.at++;
    const char* const start = p.at;
    while (p.at < p.end && *p.at != quote && *p.at != '\\' && *p.at != '\n' && *p.at != '\r')
        ++p.at;
    if (is(p, quote)) {
        pushRecent(p.state, p.values, start, static_cast<std::size_t>(p.at - start));
        ++p.at;
        return true;
    }
    // The buffer's functions take room on the stack as they go.
    if (!is(p, '\\') || !lua_checkstack(p.state, LUA_MINSTACK))
        return false;
    luaL_Buffer buffer;
    luaL_buffinit(p.state, &buffer);
    luaL_addlstring(&buffer, start, static_cast<std::size_t>(p.at - start));
    for (;;) {
        if (p.at == p.end || *p.at == '\n' || *p.at == '\r')
            return false;
        const char c = *p.at++;
        if (c == quote)
            break;
        if (c != '\\')
            luaL_addchar(&buffer, c);
        else if (!readEscape(p, buffer))
            return false;
    }
    luaL_pushresult(&buffer);
    return true;
}

bool startsNumeral(const Parser& p) {
    return p.at < p.end &&
           (isDigit(*p.at) || (*p.at == '.' && p.end - p.at >= 2 && isDigit(p.at[1])));
}

// A decimal numeral made of digits only, pushed as Lua's conversion would: an integer, or a
// float when it does not fit one.
bool pushDecimal(lua_State* state, const char* start, const char* end) {
    lua_Unsigned value = 0;
    for (const char* c = start; c < end; ++c) {
        const auto digit = static_cast<lua_Unsigned>(*c - '0');
        if (!isDigit(*c))
            return false;
        if (value > (static_cast<lua_Unsigned>(LUA_MAXINTEGER) - digit) / 10)
            return false;
        value = value * 10 + digit;
    }
    lua_pushinteger(state, static_cast<lua_Integer>(value));
    return true;
}

// A decimal numeral with a point or an exponent, pushed as the float C's strtod reads from it
// (from_chars rounds the same, correctly, and takes no locale).
bool pushDecimalFloat(lua_State* state, const char* start, const char* end) {
    for (const char* c = start; c < end; ++c)
        if (!isDigit(*c) && *c != '.' && *c != 'e' && *c != 'E' && *c != '-' && *c != '+')
            return false;
    double value = 0;
    const auto [last, error] = std::from_chars(start, end, value);
    if (error != std::errc() || last != end)
        return false;
    lua_pushnumber(state, value);
    return true;
}

// A numeral at p.at, taken as Lua's lexer takes it and converted as Lua converts it: plain
// decimals here, any other form (hexadecimal, out of range) by Lua itself.
bool pushNumeral(Parser& p) {
    const char* const start = p.at;
    if (*p.at == '.')
        ++p.at;
    const char first = *p.at++;
    const char* exponent = "Ee";
    if (first == '0' && p.at < p.end && (*p.at == 'x' || *p.at == 'X')) {
        ++p.at;
        exponent = "Pp";
    }
    while (p.at < p.end) {
        if (*p.at == exponent[0] || *p.at == exponent[1]) {
            ++p.at;
            if (p.at < p.end && (*p.at == '-' || *p.at == '+'))
                ++p.at;
        } else if (isHexDigit(*p.at) || *p.at == '.') {
            ++p.at;
        } else {
            break;
        }
    }
    const auto length = static_cast<std::size_t>(p.at - start);
    if ((p.at < p.end && isAlpha(*p.at)) || length > maxNumeralLength)
        return false;
    if (pushDecimal(p.state, start, p.at) || pushDecimalFloat(p.state, start, p.at))
        return true;
    char numeral[maxNumeralLength + 1];
    std::memcpy(numeral, start, length);
    numeral[length] = '\0';
    return lua_stringtonumber(p.state, numeral) != 0;
}

// ['-'] numeral; the minus as Lua folds it (integers wrap around).
bool pushSignedNumeral(Parser& p) {
    const bool negative = is(p, '-');
    if (negative) {
        ++p.at;
        if (!skipBlank(p))
            return false;
    }
    if (!startsNumeral(p) || !pushNumeral(p))
        return false;
    if (!negative)
        return true;
    if (lua_isinteger(p.state, -1)) {
        const auto value = static_cast<lua_Unsigned>(lua_tointeger(p.state, -1));
        lua_pop(p.state, 1);
        lua_pushinteger(p.state, static_cast<lua_Integer>(0u - value));
    } else {
        const lua_Number value = lua_tonumber(p.state, -1);
        lua_pop(p.state, 1);
        lua_pushnumber(p.state, -value);
    }
    return true;
}

// number = ['-'] numeral ['/' ['-'] numeral]: unary minus binds tighter than "/", which
// divides as floats.
bool pushNumber(Parser& p) {
    if (!pushSignedNumeral(p) || !skipBlank(p))
        return false;
    if (!is(p, '/') || isNext(p, '/'))
        return true;
    ++p.at;
    if (!skipBlank(p) || !pushSignedNumeral(p))
        return false;
    const lua_Number quotient = lua_tonumber(p.state, -2) / lua_tonumber(p.state, -1);
    lua_pop(p.state, 2);
    lua_pushnumber(p.state, quotient);
    return true;
}

bool pushValue(Parser& p);

// A table constructor at p.at.
bool pushTable(Parser& p) {
    p.registers += 2;
    if (p.depth == maxDepth || p.registers > maxRegisters ||
        !lua_checkstack(p.state, 2 + valueSlots))
        return false;
    ++p.depth;
    const bool hinted = p.depth > 1;
    lua_createtable(p.state, hinted ? p.arrayHint[p.depth] : 0, hinted ? p.recordHint[p.depth] : 0);
    const int table = lua_gettop(p.state);
    lua_Integer items = 0;
    int fields = 0;
    ++p.at;
    for (;;) {
        if (!skipBlank(p) || p.at == p.end)
            return false;
        if (*p.at == '}')
            break;
        // The registers held while the value is read: the items since the last flush.
        const int pending = static_cast<int>(items % itemsPerFlush) + 1;
        p.registers += pending;
        if (p.registers > maxRegisters)
            return false;
        if (isAlpha(*p.at)) {
            const Name name = readName(p);
            if (!skipBlank(p))
                return false;
            if (takeAssign(p)) {
                if (isKeyword(name))
                    return false;
                pushRecent(p.state, p.keys, name.data(), name.size());
                if (!pushValue(p))
                    return false;
                lua_rawset(p.state, table);
                ++fields;
            } else {
                if (!pushKeywordValue(p.state, name))
                    return false;
                lua_rawseti(p.state, table, ++items);
            }
        } else {
            if (*p.at == '[' || !pushValue(p))
                return false;
            lua_rawseti(p.state, table, ++items);
        }
        p.registers -= pending;
        if (!skipBlank(p))
            return false;
        if (is(p, ',') || is(p, ';'))
            ++p.at;
        else if (!is(p, '}'))
            return false;
    }
    ++p.at;
    p.arrayHint[p.depth] = items < maxSizeHint ? static_cast<int>(items) : maxSizeHint;
    p.recordHint[p.depth] = fields < maxSizeHint ? fields : maxSizeHint;
    p.registers -= 2;
    --p.depth;
    return true;
}

bool pushValue(Parser& p) {
    if (--p.untilStopCheck == 0) {
        p.untilStopCheck = valuesPerStopCheck;
        if ((*p.stopped)()) {
            p.outcome = LiteralChunk::Outcome::stopped;
            return false;
        }
    }
    if (!skipBlank(p) || p.at == p.end)
        return false;
    const char c = *p.at;
    if (c == '{')
        return pushTable(p);
    if (c == '\'' || c == '"')
        return pushString(p);
    if (c == '-' || startsNumeral(p))
        return pushNumber(p);
    return isAlpha(c) && pushKeywordValue(p.state, readName(p));
}

// The protected build: the statements' names and values go to a staging table in their order
// and become globals, in that order, only once the whole chunk has been read.
int buildChunk(lua_State* state) {
    Parser& p = *static_cast<Parser*>(lua_touserdata(state, 1));
    if (!lua_checkstack(state, 2 * recentSize + 1 + valueSlots))
        return 0;
    makeRecent(state, p.keys);
    makeRecent(state, p.values);
    lua_newtable(state);
    const int staging = lua_gettop(state);
    lua_Integer count = 0;
    for (;;) {
        if (!skipBlank(p))
            return 0;
        if (p.at == p.end)
            break;
        if (*p.at == ';') {
            ++p.at;
            continue;
        }
        if (!isAlpha(*p.at))
            return 0;
        const Name name = readName(p);
        if (isKeyword(name) || !skipBlank(p) || !takeAssign(p))
            return 0;
        lua_pushlstring(state, name.data(), name.size());
        lua_rawseti(state, staging, ++count);
        if (!pushValue(p))
            return 0;
        lua_rawseti(state, staging, ++count);
    }
    if ((*p.stopped)()) {
        p.outcome = LiteralChunk::Outcome::stopped;
        return 0;
    }
    lua_pushglobaltable(state);
    for (lua_Integer i = 1; i < count; i += 2) {
        lua_rawgeti(state, staging, i);
        lua_rawgeti(state, staging, i + 1);
        lua_rawset(state, -3);
    }
    p.outcome = LiteralChunk::Outcome::built;
    return 0;
}

} // namespace

LiteralChunk::Outcome LiteralChunk::run(lua_State* state, std::string_view text,
                                        const std::function<bool()>& stopped) {
    if (stopped())
        return Outcome::stopped;
    if (!lua_checkstack(state, 2))
        return Outcome::notLiteral;
    Parser parser{};
    parser.state = state;
    parser.at = text.data();
    parser.end = text.data() + text.size();
    parser.stopped = &stopped;
    parser.outcome = Outcome::notLiteral;
    parser.untilStopCheck = valuesPerStopCheck;
    // An assignment to a global may hold two registers of its own.
    parser.registers = 2;
    // The build makes no garbage worth collecting: the collector waits until it ends (and
    // still collects when the allocator refuses memory).
    const bool collecting = lua_gc(state, LUA_GCISRUNNING) != 0;
    lua_gc(state, LUA_GCSTOP);
    lua_pushcfunction(state, buildChunk);
    lua_pushlightuserdata(state, &parser);
    const int result = lua_pcall(state, 1, 0, 0);
    if (collecting)
        lua_gc(state, LUA_GCRESTART);
    if (result == LUA_OK)
        return parser.outcome;
    if (result == LUA_ERRMEM)
        return Outcome::outOfMemory;
    lua_pop(state, 1);
    return Outcome::notLiteral;
}

} // namespace trelis
