#pragma once

#include "game/level/LevelRecords.h"

namespace trelis {

class LevelChanges;
class NameCounters;

// Builds the records of a level file into a level through its changes: statics (made, placed
// and activated), then links (re-deriving each second static's place from the first's), then
// things (placed on their statics so that they keep their stored world positions). A static
// whose derived place is its stored one up to a save's rounding (and the error a ring of links
// gathers) keeps the stored one, so a level opened and saved unchanged comes out byte for
// byte the same. Names it builds are noted in the document's counters.
//
// Records that cannot be placed are left out whole, so nothing is half registered: a static or
// thing of an unknown class, or whose name is already taken in its container (the first one
// stays), or a thing whose static is missing or has a matrix that cannot be inverted, each
// with a line on "warning"; and, without a message, a link naming a missing static or tag, a
// link within one static, or one using a slot that an earlier link of the file holds.
class LevelLoader {
public:
    // Both must outlive the loader.
    LevelLoader(LevelChanges& changes, NameCounters& nameCounters);

    void load(const LevelRecords& records);

private:
    void addStatic(const StaticRecord& record);
    void addStaticLink(const LinkRecord& record);
    void addThing(const ThingRecord& record);
    void keepAgreeingPlacements(const LevelRecords& records);

    LevelChanges& changes_;
    NameCounters& nameCounters_;
};

} // namespace trelis
