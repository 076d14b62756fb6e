/*
 * Walks a table one element at a time: hasNext peeks at the element under the counter and pops it,
 * while next loads it as a reference.
 */
#include "game/lua/LuaArrayIterator.h"

#include "game/lua/EScriptError.h"
#include "game/lua/ScriptContext.h"

#include <lua.hpp>

namespace trelis {

LuaArrayIterator::LuaArrayIterator(const LuaRef& table) : table_(table) {
    // The error says what is wrong with the table itself, not with its first element.
    if (table_.isNil())
        throw EScriptError(table_.script().currentFile(), table_.description() + " is missing");
    if (!table_.isTable())
        throw EScriptError(table_.script().currentFile(),
                           table_.description() + " is a " + table_.typeName() + ", not a table");
    current_.emplace(table_.element(1));
}

bool LuaArrayIterator::hasNext() const {
    lua_State* const state = table_.script().state();
    const bool present =
        lua_rawgeti(state, table_.index(), static_cast<lua_Integer>(counter_)) != LUA_TNIL;
    lua_pop(state, 1);
    return present;
}

const LuaRef& LuaArrayIterator::next() {
    // The constructor already loaded element 1, so the first call only hands it out.
    if (!started_) {
        started_ = true;
        counter_ = 2;
        return *current_;
    }
    // The old element must go first: its destructor cuts the stack down to below its slot, which
    // would drop a new value pushed above it.
    current_.reset();
    current_.emplace(table_.element(counter_));
    ++counter_;
    return *current_;
}

} // namespace trelis
