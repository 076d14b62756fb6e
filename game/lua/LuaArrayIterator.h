#pragma once

#include "game/lua/LuaRef.h"

#include <cstdint>
#include <optional>

namespace trelis {

// Walks elements 1, 2, 3, ... of a table up to, not including, the first nil:
//   LuaArrayIterator it(table);
//   while (it.hasNext()) { const LuaRef& e = it.next(); ... }
// The current element stays on the stack above the table until the next call
// of next() or the iterator's end. Throws EScriptError when table is not a table:
// "<description> is missing" for nil, else "<description> is a number, not a table".
class LuaArrayIterator {
public:
    explicit LuaArrayIterator(const LuaRef& table);
    // The table must outlive the iterator.
    explicit LuaArrayIterator(LuaRef&& table) = delete;
    LuaArrayIterator(const LuaArrayIterator&) = delete;
    LuaArrayIterator& operator=(const LuaArrayIterator&) = delete;

    bool hasNext() const;
    const LuaRef& next();

private:
    const LuaRef& table_;
    std::optional<LuaRef> current_;
    std::int64_t counter_ = 1;
    bool started_ = false;
};

} // namespace trelis
