#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace trelis {

class ScriptContext;

// A value on the Lua stack of a script: the script and the value's absolute
// stack index. The reference pops its slot when destroyed, so references must
// end in the reverse order of their making (as scoped locals do). Reading a
// field or an element of a value that is not a table throws EScriptError.
// An element or a field names itself through its table, so a table is not
// moved while references to its elements or fields live.
class LuaRef {
public:
    LuaRef(LuaRef&& other) noexcept;
    LuaRef(const LuaRef&) = delete;
    LuaRef& operator=(const LuaRef&) = delete;
    LuaRef& operator=(LuaRef&&) = delete;
    ~LuaRef();

    // The value at key of this table. Not on a temporary reference, whose end
    // would pop the returned value with it. The key names the value in its
    // description, so it lives as long as the returned reference (a literal).
    LuaRef field(const char* key) const&;
    LuaRef field(const char* key) const&& = delete;
    // The value at index n of this table; same rule.
    LuaRef element(std::int64_t n) const&;
    LuaRef element(std::int64_t n) const&& = delete;

    // The value as text: a string as it is (embedded zero bytes kept), a number
    // in Lua's text form, anything else the empty string.
    std::string asString() const;
    // The value as a number: a number, a numeric string converted, else 0.
    double asNumber() const;

    bool isNil() const;
    bool isTable() const;
    // Lua's name of the value's type ("nil", "number", "table", ...).
    const char* typeName() const;

    ScriptContext& script() const { return *script_; }
    int index() const { return index_; }
    // Where the value came from, for errors: "levelStatics[3].pos". Made when
    // asked for, so reading a table of many elements makes no text for each.
    std::string description() const;

private:
    friend class ScriptContext;
    friend class LuaArrayIterator;
    friend std::string readString(const LuaRef& table, const char* key);
    friend double readNumber(const LuaRef& table, const char* key);
    friend std::array<float, 3> readVector(const LuaRef& table, const char* key);
    friend std::array<float, 4> readQuaternion(const LuaRef& table, const char* key);
    friend void readRotation(const LuaRef& table, const char* key, std::span<float, 16> matrix);

    // Stack room each reference keeps above itself: the readers' values (a
    // field and one of its elements) or the next reference, checked once when
    // the reference is made rather than at every field read.
    static constexpr int READ_SLOTS = 2;

    // Takes the value on top of the script's stack, described by description.
    LuaRef(ScriptContext& script, std::string description);
    // Takes the value on top of the script's stack, element n of table.
    LuaRef(const LuaRef& table, std::int64_t n);
    // Takes the value on top of the script's stack, field key of table.
    LuaRef(const LuaRef& table, const char* key);
    // Makes the READ_SLOTS room; without it, pops the value and throws EScriptError.
    void keepReadRoom() const;

    // Throws EScriptError unless this value is a table.
    void requireTable(const char* reading) const;
    // Pushes this table's value at key (table checked) and returns its type.
    int pushField(const char* key) const;
    // Reads elements 1..out.size() of the table field at key into out (a
    // missing or non-numeric element reads 0); returns false, leaving out
    // as it was, when the field is not a table.
    bool readNumbers(const char* key, std::span<float> out) const;

    ScriptContext* script_;
    int index_;
    // The description, or for an element its table and its number, or for a
    // field its table and its key.
    std::string description_;
    const LuaRef* table_ = nullptr;
    std::int64_t element_ = 0;
    const char* key_ = nullptr;
};

// Field readers. Each leaves the stack as it found it; an absent field or one
// of the wrong type reads as the default.
// Text of the field (asString); default "".
std::string readString(const LuaRef& table, const char* key);
// Number of the field; default 0, also for text that is no number.
double readNumber(const LuaRef& table, const char* key);
// Elements 1-3 of a table field; default 0, 0, 0.
std::array<float, 3> readVector(const LuaRef& table, const char* key);
// Elements 1-4 (x, y, z, w) of a table field; default 0, 0, 0, 1.
std::array<float, 4> readQuaternion(const LuaRef& table, const char* key);
// Elements 1-9 of a table field, row by row, into the upper-left 3x3 of a
// row-major 4x4 matrix; default all nine 0. Row 3 and column 3 are untouched.
void readRotation(const LuaRef& table, const char* key, std::span<float, 16> matrix);

} // namespace trelis
