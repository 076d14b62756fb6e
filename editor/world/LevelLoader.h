#pragma once

#include "game/level/LevelReadListener.h"

#include <cstdint>
#include <string>

namespace trelis {

class NameCounters;
class RenderList;

// Builds the records of a level file into the database's level: statics (made, placed and
// activated), then links (re-deriving each second static's place from the first's), then
// things (placed on their statics so that they keep their stored world positions). Names it
// reads are noted in the document's counters.
//
// Records that cannot be placed are left out whole, so nothing is half registered: a static or
// thing of an unknown class, or whose name is already taken in its container (the first one
// stays), or a thing whose static is missing or has a matrix that cannot be inverted, each
// with a line on "warning"; and, without a message, a link naming a missing static or tag, a
// link within one static, or one using a slot that an earlier link of the file holds.
class LevelLoader : public LevelReadListener {
public:
    // All three belong to the editor controller and must outlive the loader; the overlay list
    // receives the new statics' tag tripods.
    LevelLoader(NameCounters& nameCounters, std::int32_t& linkCounter, RenderList& overlayList);

    void addStatic(const std::string& name, const std::string& clazz, const LevelMatrix& matrix,
                   bool flipCull) override;
    // The flips are taken as the level file writes them: a component above 0 is +1, any
    // other -1.
    void addStaticLink(const std::string& e1name, const std::string& e2name,
                       const std::string& tag1name, const std::string& tag2name,
                       const LevelFlips& flips1, const LevelFlips& flips2) override;
    void addThing(const std::string& name, const std::string& clazz, const std::string& staticName,
                  const LevelMatrix& matrix) override;

private:
    NameCounters& nameCounters_;
    std::int32_t& linkCounter_;
    RenderList& overlayList_;
};

} // namespace trelis
