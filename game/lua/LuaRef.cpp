/*
 * Gives C++ code scoped access to values on the Lua stack. Each reference stands for one stack
 * slot: field and element push a value and wrap the new top, and the destructor lowers the stack
 * below that slot. References therefore have to end in the reverse order of their making. The free
 * read functions skip the wrapping: they push a field, convert it and pop it before returning.
 * Table reads are raw, so metamethods do not run.
 */
#include "game/lua/LuaRef.h"

#include "game/lua/EScriptError.h"
#include "game/lua/ScriptContext.h"

#include <lua.hpp>

#include <utility>

namespace trelis {

namespace {

// The value at index as text: a string as it is, a number in Lua's text form
// (which rewrites that slot as text), anything else empty.
std::string textAt(lua_State* state, int index) {
    const int type = lua_type(state, index);
    if (type != LUA_TSTRING && type != LUA_TNUMBER)
        return {};
    // The explicit length keeps zero bytes inside a Lua string.
    std::size_t length = 0;
    const char* const text = lua_tolstring(state, index, &length);
    return text != nullptr ? std::string(text, length) : std::string();
}

} // namespace

LuaRef::LuaRef(ScriptContext& script, std::string description)
    : script_(&script), index_(lua_gettop(script.state())), description_(std::move(description)) {
    keepReadRoom();
}

LuaRef::LuaRef(const LuaRef& table, std::int64_t n)
    : script_(table.script_), index_(lua_gettop(table.script_->state())), table_(&table),
      element_(n) {
    keepReadRoom();
}

LuaRef::LuaRef(const LuaRef& table, const char* key)
    : script_(table.script_), index_(lua_gettop(table.script_->state())), table_(&table),
      key_(key) {
    keepReadRoom();
}

void LuaRef::keepReadRoom() const {
    try {
        // The reads push without a stack check of their own; readNumbers holds two slots at once,
        // the field's table and one number.
        script_->reserveSlot(READ_SLOTS);
    } catch (...) {
        // No reference holds the value: it leaves the stack with the error.
        lua_settop(script_->state(), index_ - 1);
        throw;
    }
}

// The null script_ left in the source tells its destructor to leave the stack alone, so the slot
// is released once, by the new owner.
LuaRef::LuaRef(LuaRef&& other) noexcept
    : script_(std::exchange(other.script_, nullptr)), index_(other.index_),
      description_(std::move(other.description_)), table_(other.table_), element_(other.element_),
      key_(other.key_) {}

LuaRef::~LuaRef() {
    if (script_ == nullptr)
        return;
    lua_State* const state = script_->state();
    // Lowering the top also drops whatever lies above the slot. When the stack is already shorter,
    // settop would grow it with nils instead, hence the test.
    if (lua_gettop(state) >= index_)
        lua_settop(state, index_ - 1);
}

// Built on demand by walking up the parents, for example "levelThings[3].pos", so a table's
// reference must stay in place while references read from it are in use.
std::string LuaRef::description() const {
    if (!table_)
        return description_;
    if (key_)
        return table_->description() + "." + key_;
    return table_->description() + "[" + std::to_string(element_) + "]";
}

void LuaRef::requireTable(const char* reading) const {
    if (lua_type(script_->state(), index_) == LUA_TTABLE)
        return;
    throw EScriptError(script_->currentFile(), std::string("cannot read ") + reading + " of " +
                                                   description() + ": it is " + typeName() +
                                                   ", not a table");
}

int LuaRef::pushField(const char* key) const {
    // The type is tested here first so that the message text is only built when the read fails.
    if (lua_type(script_->state(), index_) != LUA_TTABLE)
        requireTable((std::string("field '") + key + "'").c_str());
    lua_State* const state = script_->state();
    lua_pushstring(state, key);
    return lua_rawget(state, index_);
}

LuaRef LuaRef::field(const char* key) const& {
    pushField(key);
    return LuaRef(*this, key);
}

LuaRef LuaRef::element(std::int64_t n) const& {
    if (lua_type(script_->state(), index_) != LUA_TTABLE)
        requireTable(("element " + std::to_string(n)).c_str());
    lua_rawgeti(script_->state(), index_, static_cast<lua_Integer>(n));
    return LuaRef(*this, n);
}

// A number's slot becomes text; the slot is this reference's own copy, so the
// table it came from is unchanged.
std::string LuaRef::asString() const {
    return textAt(script_->state(), index_);
}

double LuaRef::asNumber() const {
    // Gives 0 for a value Lua cannot convert; a numeric string such as "12" gives 12.
    return static_cast<double>(lua_tonumberx(script_->state(), index_, nullptr));
}

bool LuaRef::isNil() const {
    return lua_type(script_->state(), index_) == LUA_TNIL;
}

bool LuaRef::isTable() const {
    return lua_type(script_->state(), index_) == LUA_TTABLE;
}

const char* LuaRef::typeName() const {
    lua_State* const state = script_->state();
    return lua_typename(state, lua_type(state, index_));
}

bool LuaRef::readNumbers(const char* key, std::span<float> out) const {
    lua_State* const state = script_->state();
    // Returns false with out untouched when the field is not a table, which lets callers keep
    // their own defaults.
    if (pushField(key) != LUA_TTABLE) {
        lua_pop(state, 1);
        return false;
    }
    const int field = lua_gettop(state);
    for (std::size_t i = 0; i < out.size(); ++i) {
        lua_rawgeti(state, field, static_cast<lua_Integer>(i + 1));
        // A missing or non-numeric element becomes 0, so a short list still fills all of out.
        out[i] = static_cast<float>(lua_tonumberx(state, -1, nullptr));
        lua_pop(state, 1);
    }
    lua_pop(state, 1);
    return true;
}

std::string readString(const LuaRef& table, const char* key) {
    lua_State* const state = table.script_->state();
    table.pushField(key);
    std::string text = textAt(state, -1);
    lua_pop(state, 1);
    return text;
}

double readNumber(const LuaRef& table, const char* key) {
    lua_State* const state = table.script_->state();
    table.pushField(key);
    const double number = static_cast<double>(lua_tonumberx(state, -1, nullptr));
    lua_pop(state, 1);
    return number;
}

std::array<float, 3> readVector(const LuaRef& table, const char* key) {
    std::array<float, 3> vector{};
    table.readNumbers(key, vector);
    return vector;
}

std::array<float, 4> readQuaternion(const LuaRef& table, const char* key) {
    std::array<float, 4> quaternion{};
    // Only a field that is not a table gives this identity rotation; a table with too few numbers
    // is padded with zeros.
    if (!table.readNumbers(key, quaternion))
        quaternion = {0.0f, 0.0f, 0.0f, 1.0f};
    return quaternion;
}

// Spreads nine packed numbers over the upper-left 3x3 of a matrix with four values per row: row 1,
// column 2 goes from rows[5] to matrix[6]. The other seven cells keep what the caller put there,
// while a missing field sets the nine to zero.
void readRotation(const LuaRef& table, const char* key, std::span<float, 16> matrix) {
    std::array<float, 9> rows{};
    table.readNumbers(key, rows);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            matrix[static_cast<std::size_t>(row * 4 + column)] =
                rows[static_cast<std::size_t>(row * 3 + column)];
    }
}

} // namespace trelis
