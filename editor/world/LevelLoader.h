#pragma once

#include "game/level/LevelRecords.h"

#include <string>
#include <utility>
#include <vector>

namespace trelis {

class LevelChanges;
class NameCounters;
class StaticEntity;

// Builds the records of a level file into a level through its changes: statics (made, placed
// and activated), then links (each second static's place re-derived from the first's: the links
// are joined as they are, then each linked group is aligned once from its anchor, which ends
// where re-deriving link by link in the file's order would, in time linear in the group), then
// things (placed on their statics so that they keep their stored world positions). A static
// whose derived place is its stored one up to a save's rounding (and the error a ring of links
// gathers) keeps the stored one, so a level opened and saved unchanged comes out byte for
// byte the same. Every name it reads is noted in the document's counters.
//
// No record is dropped. One that cannot be built is kept in the level's unbuilt records as it
// was read, so that saving writes it back unchanged: a static or thing of an unknown class, or
// whose name is taken in its container (the first one stays), or whose making fails; a thing
// whose static is missing or has a matrix that cannot be inverted; a link naming a missing
// static or tag, joining a static to itself, using a slot an earlier link holds, or whose
// second tag's matrix cannot be inverted. A static or thing whose parts cannot all be drawn (an
// effect that cannot be loaded) is built and drawn as far as it can be.
class LevelLoader {
public:
    // Both must outlive the loader.
    LevelLoader(LevelChanges& changes, NameCounters& nameCounters);

    // What could not be built, or built only in part, one line each in the order met (statics,
    // links, things), e.g. "static 'tower000': no static class 'tower'"; each also goes to the
    // "warning" channel.
    std::vector<std::string> load(const LevelRecords& records);

    // What the user is told once the level named fileName is open: the count of what load
    // returned and its first lines (empty when there is nothing to tell).
    static std::string summary(const std::string& fileName,
                               const std::vector<std::string>& problems);

private:
    void addStatic(const StaticRecord& record);
    // Joins the links as they are, then aligns each linked group in one pass from its anchor.
    void addStaticLinks(const std::vector<LinkRecord>& records);
    void addThing(const ThingRecord& record);
    // Why the static or thing was refused, in the order the checks are reported.
    std::string staticProblem(const StaticRecord& record) const;
    std::string thingProblem(const ThingRecord& record, const StaticEntity* base) const;
    // Puts back the stored placement of each static made whose derived one agrees with it.
    void keepAgreeingPlacements();
    // Why the level's changes refused to join the link.
    std::string linkProblem(const LinkRecord& record) const;
    void report(const std::string& what, const std::string& name, const std::string& why);
    // Reports what the new entity cannot draw.
    void reportDrawing(const std::string& what, const std::string& name,
                       const std::vector<std::string>& failures);

    LevelChanges& changes_;
    NameCounters& nameCounters_;
    std::vector<std::string> problems_;
    // Each static made, with the record it was made from, in the records' order.
    std::vector<std::pair<const StaticRecord*, StaticEntity*>> made_;
};

} // namespace trelis
