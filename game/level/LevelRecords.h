#pragma once

#include "game/level/LevelValues.h"

#include <string>
#include <vector>

namespace trelis {

// One entry of levelStatics: its world matrix and whether it is drawn with clockwise culling.
struct StaticRecord {
    std::string name;
    std::string clazz;
    LevelMatrix matrix;
    bool flipCull = false;
    bool operator==(const StaticRecord&) const = default;
};

// One entry of levelStaticLinks: tag2name of e2name joined to tag1name of e1name.
struct LinkRecord {
    std::string e1name;
    std::string e2name;
    std::string tag1name;
    std::string tag2name;
    LevelFlips flips1;
    LevelFlips flips2;
    bool operator==(const LinkRecord&) const = default;
};

// One entry of levelThings: its world matrix and the static it stands on.
struct ThingRecord {
    std::string name;
    std::string clazz;
    std::string staticName;
    LevelMatrix matrix;
    bool operator==(const ThingRecord&) const = default;
};

// The records of a level as a level file holds them, each table in its order: as read from a
// file, or captured from a level in memory (statics and things by name, links as the level
// reports them).
struct LevelRecords {
    std::vector<StaticRecord> statics;
    std::vector<LinkRecord> links;
    std::vector<ThingRecord> things;
    bool operator==(const LevelRecords&) const = default;
};

} // namespace trelis
