#include "game/level/LevelReader.h"

#include "game/level/LevelReadListener.h"
#include "game/lua/LuaArrayIterator.h"
#include "game/lua/ScriptContext.h"

#include <cmath>
#include <utility>
#include <vector>

namespace trelis {

namespace {

struct StaticRecord {
    std::string name;
    std::string clazz;
    LevelMatrix matrix;
    bool flipCull;
};

struct LinkRecord {
    std::string e1name;
    std::string e2name;
    std::string tag1name;
    std::string tag2name;
    LevelFlips flips1;
    LevelFlips flips2;
};

struct ThingRecord {
    std::string name;
    std::string clazz;
    std::string staticName;
    LevelMatrix matrix;
};

// Identity, then row 3 from "pos" and the upper-left 3x3 from "rot".
LevelMatrix readPlacement(const LuaRef& record) {
    LevelMatrix matrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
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

void readLevel(const std::string& path, LevelReadListener& listener, const ScriptLimits& limits,
               std::stop_token stop) {
    std::vector<StaticRecord> statics;
    std::vector<LinkRecord> links;
    std::vector<ThingRecord> things;
    {
        ScriptContext script("", limits);
        script.run(path, std::move(stop));
        statics = readTable<StaticRecord>(script, "levelStatics", [](const LuaRef& e) {
            return StaticRecord{readString(e, "name"), readString(e, "clazz"), readPlacement(e),
                                truncatesToNonZero(readNumber(e, "flipCull"))};
        });
        links = readTable<LinkRecord>(script, "levelStaticLinks", [](const LuaRef& e) {
            return LinkRecord{readString(e, "e1name"),   readString(e, "e2name"),
                              readString(e, "tag1name"), readString(e, "tag2name"),
                              readVector(e, "flips1"),   readVector(e, "flips2")};
        });
        things = readTable<ThingRecord>(script, "levelThings", [](const LuaRef& e) {
            return ThingRecord{readString(e, "name"), readString(e, "clazz"),
                               readString(e, "static"), readPlacement(e)};
        });
    }
    for (const auto& s : statics)
        listener.addStatic(s.name, s.clazz, s.matrix, s.flipCull);
    for (const auto& l : links)
        listener.addStaticLink(l.e1name, l.e2name, l.tag1name, l.tag2name, l.flips1, l.flips2);
    for (const auto& t : things)
        listener.addThing(t.name, t.clazz, t.staticName, t.matrix);
}

} // namespace trelis
