/*
 * Turns level records into Lua table text inside one growing buffer. Each record method asks room
 * for a worst-case size, writes through a bare pointer that the put helpers advance, and hands the
 * end to commit, which sets the new length. The helpers check no bounds, so that size is what
 * keeps them inside the buffer. readWrittenLevel expects the fields in the order written here.
 */
#include "game/level/LevelText.h"

#include "game/level/LuaLiteral.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace trelis {

namespace {

// The text of one record is bounded: its fixed text, at most this many numbers, and its
// quoted fields at their longest escapes.
constexpr std::size_t recordNumbers = 12;
constexpr std::size_t recordFixedText = 128;

// A static or thing holds 3 position and 9 rotation numbers, which makes the 12. A 10-byte name
// adds 40 to the bound, as if each byte became a three-digit escape. Longer labels or more numbers
// in a record may need the constants raised.
std::size_t recordBound(std::initializer_list<std::string_view> fields) {
    std::size_t bound = recordFixedText + recordNumbers * maxLuaNumberLength;
    for (const std::string_view field : fields)
        bound += field.size() * maxEscapedByteLength;
    return bound;
}

// N counts the literal's terminating null, so N - 1 leaves it out.
template <std::size_t N> char* put(char* out, const char (&text)[N]) {
    std::memcpy(out, text, N - 1);
    return out + N - 1;
}

// label, then text as a quoted Lua string.
template <std::size_t N> char* putQuoted(char* out, const char (&label)[N], std::string_view text) {
    out = put(out, label);
    *out++ = '\'';
    out = writeEscapedLuaString(out, text);
    *out++ = '\'';
    return out;
}

char* putNumbers(char* out, std::initializer_list<float> values) {
    bool first = true;
    for (const float value : values) {
        if (!first)
            *out++ = ',';
        first = false;
        out = writeLuaNumber(out, value);
    }
    return out;
}

char* putPosition(char* out, const LevelMatrix& m) {
    out = put(out, "pos={");
    out = putNumbers(out, {m[12], m[13], m[14]});
    *out++ = '}';
    return out;
}

// Elements 3, 7 and 11, the fourth column, are left out; the reader takes them from the identity
// matrix.
char* putRotationLine(char* out, const LevelMatrix& m) {
    out = put(out, "\trot={");
    out = putNumbers(out, {m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]});
    return put(out, "} },\n");
}

char* putFlips(char* out, const LevelFlips& f) {
    *out++ = '{';
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (i > 0)
            *out++ = ',';
        // Zero and NaN fail the comparison and become -1: {2, 0, -3} is written as {1,-1,-1}.
        out = f[i] > 0.0f ? put(out, "1") : put(out, "-1");
    }
    *out++ = '}';
    return out;
}

} // namespace

void LevelText::reserve(std::size_t bytes) {
    if (bytes <= capacity_)
        return;
    // The new bytes can stay uninitialised, since text() shows just the first used_ of them.
    auto larger = std::make_unique_for_overwrite<char[]>(bytes);
    if (used_ > 0)
        std::memcpy(larger.get(), buffer_.get(), used_);
    buffer_ = std::move(larger);
    capacity_ = bytes;
}

void LevelText::writeStatic(const std::string& name, const std::string& clazz,
                            const LevelMatrix& matrix, bool flipCull) {
    char* out = room(recordBound({name, clazz}));
    out = putQuoted(out, "{ name=", name);
    out = putQuoted(out, ", clazz=", clazz);
    out = put(out, ", ");
    out = putPosition(out, matrix);
    out = flipCull ? put(out, ", flipCull=1,\n") : put(out, ", flipCull=0,\n");
    commit(putRotationLine(out, matrix));
}

void LevelText::writeThing(const std::string& name, const std::string& clazz,
                           const std::string& staticName, const LevelMatrix& matrix) {
    char* out = room(recordBound({name, clazz, staticName}));
    out = putQuoted(out, "{ name=", name);
    out = putQuoted(out, ", clazz=", clazz);
    out = putQuoted(out, ", static=", staticName);
    out = put(out, ", ");
    out = putPosition(out, matrix);
    out = put(out, ",\n");
    commit(putRotationLine(out, matrix));
}

void LevelText::writeLink(const std::string& e1name, const std::string& e2name,
                          const std::string& tag1name, const std::string& tag2name,
                          const LevelFlips& flips1, const LevelFlips& flips2) {
    char* out = room(recordBound({e1name, e2name, tag1name, tag2name}));
    out = putQuoted(out, "{ e1name=", e1name);
    out = putQuoted(out, ", e2name=", e2name);
    out = putQuoted(out, ", tag1name=", tag1name);
    out = putQuoted(out, ", tag2name=", tag2name);
    out = put(out, ", flips1=");
    out = putFlips(out, flips1);
    out = put(out, ", flips2=");
    out = putFlips(out, flips2);
    commit(put(out, " },\n"));
}

// The pointer holds until the next growth, which moves the buffer. Doubling keeps repeated appends
// cheap, and the other term serves a large request: with capacity 100, 90 used and 500 wanted, the
// buffer grows to 590.
char* LevelText::room(std::size_t bytes) {
    if (capacity_ - used_ < bytes)
        reserve(std::max(2 * capacity_, used_ + bytes));
    return buffer_.get() + used_;
}

void LevelText::write(std::string_view text) {
    char* const out = room(text.size());
    std::memcpy(out, text.data(), text.size());
    commit(out + text.size());
}

} // namespace trelis
