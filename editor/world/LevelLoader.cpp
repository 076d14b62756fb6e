#include "editor/world/LevelLoader.h"

#include "editor/world/Level.h"
#include "editor/world/LevelChanges.h"
#include "editor/world/NameCounters.h"
#include "engine/console/StandardChannels.h"
#include "game/defs/GameDefinitions.h"
#include "game/entities/StaticEntity.h"

#include <cmath>
#include <optional>

namespace trelis {

namespace {

void skipped(const std::string& what, const std::string& name, const std::string& why) {
    warningChannel().write("level: skipped " + what + " '" + name + "': " + why);
}

// Whether a placement derived through links is the stored one up to the rounding of a save
// and the float error a ring of links gathers on its way round.
bool agrees(const math::Matrix& derived, const LevelMatrix& stored) {
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const float d = derived.values[i];
        if (!(std::fabs(d - stored[i]) <= 1e-4f + 1e-5f * std::fabs(stored[i])))
            return false;
    }
    return true;
}

} // namespace

LevelLoader::LevelLoader(LevelChanges& changes, NameCounters& nameCounters)
    : changes_(changes), nameCounters_(nameCounters) {}

void LevelLoader::load(const LevelRecords& records) {
    for (const StaticRecord& record : records.statics)
        addStatic(record);
    for (const LinkRecord& record : records.links)
        addStaticLink(record);
    keepAgreeingPlacements(records);
    for (const ThingRecord& record : records.things)
        addThing(record);
}

void LevelLoader::keepAgreeingPlacements(const LevelRecords& records) {
    for (const StaticRecord& record : records.statics) {
        const StaticEntity* const placed = changes_.findStatic(record.name);
        if (!placed || placed->flipCull() != record.flipCull ||
            !agrees(placed->world(), record.matrix))
            continue;
        static_cast<void>(
            changes_.placeStatic(record.name, matrixOf(record.matrix), placed->dwCull()));
    }
}

void LevelLoader::addStatic(const StaticRecord& record) {
    if (!changes_.definitions().findStaticClass(record.clazz)) {
        skipped("static", record.name, "no static class '" + record.clazz + "'");
        return;
    }
    if (changes_.findStatic(record.name)) {
        skipped("static", record.name, "the name is taken");
        return;
    }
    nameCounters_.noteName(record.name, record.clazz);
    static_cast<void>(
        changes_.addStatic(record.name, record.clazz, matrixOf(record.matrix), record.flipCull));
}

void LevelLoader::addStaticLink(const LinkRecord& record) {
    // Each link of the file is one propagation pass from both its statics.
    if (changes_.link(record)) {
        static_cast<void>(changes_.propagateFrom(record.e1name));
        static_cast<void>(changes_.propagateFrom(record.e2name));
    }
}

void LevelLoader::addThing(const ThingRecord& record) {
    if (!changes_.definitions().findThingClass(record.clazz)) {
        skipped("thing", record.name, "no thing class '" + record.clazz + "'");
        return;
    }
    if (changes_.findThing(record.name)) {
        skipped("thing", record.name, "the name is taken");
        return;
    }
    const StaticEntity* const base = changes_.findStatic(record.staticName);
    if (!base) {
        skipped("thing", record.name, "no static '" + record.staticName + "'");
        return;
    }
    const std::optional<math::Matrix> fromBase = math::matrixInverse(base->local());
    if (!fromBase) {
        skipped("thing", record.name,
                "the matrix of static '" + record.staticName + "' cannot be inverted");
        return;
    }
    nameCounters_.noteName(record.name, record.clazz);
    static_cast<void>(changes_.addThing(record.name, record.clazz, record.staticName,
                                        matrixOf(record.matrix) * *fromBase));
}

} // namespace trelis
