// Literal chunks against Lua: whatever text the literal build takes must leave the globals Lua's
// own run of it leaves, value for value (integers apart from floats, floats by their bits,
// strings by their bytes); text it leaves to Lua must assign nothing.
#include "game/lua/LiteralChunk.h"

#include <lua.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

struct State {
    lua_State* lua = luaL_newstate();
    ~State() { lua_close(lua); }
};

bool sameValue(lua_State* a, int atA, lua_State* b, int atB);

// Pushes onto b the key at the top of a (a literal chunk's keys are names and integers).
bool pushKey(lua_State* a, lua_State* b) {
    switch (lua_type(a, -1)) {
    case LUA_TSTRING: {
        std::size_t length = 0;
        const char* const text = lua_tolstring(a, -1, &length);
        lua_pushlstring(b, text, length);
        return true;
    }
    case LUA_TNUMBER:
        if (lua_isinteger(a, -1))
            lua_pushinteger(b, lua_tointeger(a, -1));
        else
            lua_pushnumber(b, lua_tonumber(a, -1));
        return true;
    default:
        return false;
    }
}

std::size_t entryCount(lua_State* state, int table) {
    std::size_t count = 0;
    lua_pushnil(state);
    while (lua_next(state, table) != 0) {
        lua_pop(state, 1);
        ++count;
    }
    return count;
}

bool sameTable(lua_State* a, int atA, lua_State* b, int atB) {
    if (entryCount(a, atA) != entryCount(b, atB))
        return false;
    lua_pushnil(a);
    while (lua_next(a, atA) != 0) {
        lua_pushvalue(a, -2);
        if (!pushKey(a, b)) {
            lua_pop(a, 3);
            return false;
        }
        lua_pop(a, 1);
        lua_rawget(b, atB);
        const bool same = sameValue(a, lua_gettop(a), b, lua_gettop(b));
        lua_pop(b, 1);
        lua_pop(a, 1);
        if (!same) {
            lua_pop(a, 1);
            return false;
        }
    }
    return true;
}

bool sameValue(lua_State* a, int atA, lua_State* b, int atB) {
    const int type = lua_type(a, atA);
    if (type != lua_type(b, atB))
        return false;
    switch (type) {
    case LUA_TNIL:
        return true;
    case LUA_TBOOLEAN:
        return lua_toboolean(a, atA) == lua_toboolean(b, atB);
    case LUA_TNUMBER: {
        if (lua_isinteger(a, atA) != lua_isinteger(b, atB))
            return false;
        if (lua_isinteger(a, atA))
            return lua_tointeger(a, atA) == lua_tointeger(b, atB);
        const double x = lua_tonumber(a, atA);
        const double y = lua_tonumber(b, atB);
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
    case LUA_TSTRING: {
        std::size_t lengthA = 0;
        std::size_t lengthB = 0;
        const char* const textA = lua_tolstring(a, atA, &lengthA);
        const char* const textB = lua_tolstring(b, atB, &lengthB);
        return std::string_view(textA, lengthA) == std::string_view(textB, lengthB);
    }
    case LUA_TTABLE:
        return sameTable(a, atA, b, atB);
    default:
        return false;
    }
}

bool sameGlobals(lua_State* a, lua_State* b) {
    lua_pushglobaltable(a);
    lua_pushglobaltable(b);
    const bool same = sameValue(a, lua_gettop(a), b, lua_gettop(b));
    lua_pop(a, 1);
    lua_pop(b, 1);
    return same;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const State built;
    const trelis::LiteralChunk::Outcome outcome =
        trelis::LiteralChunk::run(built.lua, text, [] { return false; });
    const State empty;
    if (outcome == trelis::LiteralChunk::Outcome::notLiteral) {
        // Nothing assigned: the globals are those of a new state.
        if (!sameGlobals(built.lua, empty.lua))
            std::abort();
        return 0;
    }
    if (outcome != trelis::LiteralChunk::Outcome::built)
        std::abort();
    // Lua must run what the build took, and leave the same.
    const State ran;
    if (luaL_loadbufferx(ran.lua, text.data(), text.size(), "=chunk", "t") != LUA_OK ||
        lua_pcall(ran.lua, 0, 0, 0) != LUA_OK)
        std::abort();
    if (!sameGlobals(built.lua, ran.lua))
        std::abort();
    return 0;
}
