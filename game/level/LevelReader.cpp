#include "game/level/LevelReader.h"

#include "game/lua/LuaArrayIterator.h"
#include "game/lua/ScriptContext.h"

#include <cmath>
#include <utility>
#include <vector>

namespace trelis {

namespace {

// Identity, then row 3 from "pos" and the upper-left 3x3 from "rot".
LevelMatrix readPlacement(const LuaRef& record) {
    LevelMatrix matrix = levelIdentity;
    const auto position = readVector(record, "pos");
    matrix[12] = position[0];
    matrix[13] = position[1];
    matrix[14] = position[2];
    readRotation(record, "rot", matrix);
    return matrix;
}

// The number truncated toward zero is not 0 (NaN counts as 0).
bool truncatesToNonZero(double number) {
    return std::fabs(number) >= 1.0;
}

template <typename Record, typename ReadRecord>
std::vector<Record> readTable(ScriptContext& script, const char* name, ReadRecord readRecord) {
    std::vector<Record> records;
    const LuaRef table = script.global(name);
    LuaArrayIterator it(table);
    while (it.hasNext())
        records.push_back(readRecord(it.next()));
    return records;
}

} // namespace

LevelRecords readLevel(const std::string& path, const ScriptLimits& limits, std::stop_token stop) {
    LevelRecords records;
    ScriptContext script("", limits);
    script.run(path, std::move(stop));
    records.statics = readTable<StaticRecord>(script, "levelStatics", [](const LuaRef& e) {
        return StaticRecord{readString(e, "name"), readString(e, "clazz"), readPlacement(e),
                            truncatesToNonZero(readNumber(e, "flipCull"))};
    });
    records.links = readTable<LinkRecord>(script, "levelStaticLinks", [](const LuaRef& e) {
        return LinkRecord{readString(e, "e1name"),   readString(e, "e2name"),
                          readString(e, "tag1name"), readString(e, "tag2name"),
                          readVector(e, "flips1"),   readVector(e, "flips2")};
    });
    records.things = readTable<ThingRecord>(script, "levelThings", [](const LuaRef& e) {
        return ThingRecord{readString(e, "name"), readString(e, "clazz"), readString(e, "static"),
                           readPlacement(e)};
    });
    return records;
}

} // namespace trelis
