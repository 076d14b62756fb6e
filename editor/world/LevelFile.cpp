#include "editor/world/LevelFile.h"

#include "editor/world/Level.h"
#include "game/defs/MeshClass.h"
#include "game/entities/StaticEntity.h"
#include "game/level/LevelWriter.h"

#include <algorithm>
#include <iterator>

namespace trelis {

namespace {

// The records of kept in among built (ordered by the name key gives), keeping the order of
// each and putting built records first among equal names.
template <typename Record, typename Key>
void mergeIn(std::vector<Record>& built, std::vector<Record> kept, Key key) {
    if (kept.empty())
        return;
    const auto byName = [&key](const Record& a, const Record& b) { return key(a) < key(b); };
    std::stable_sort(kept.begin(), kept.end(), byName);
    std::vector<Record> merged;
    merged.reserve(built.size() + kept.size());
    std::merge(std::make_move_iterator(built.begin()), std::make_move_iterator(built.end()),
               std::make_move_iterator(kept.begin()), std::make_move_iterator(kept.end()),
               std::back_inserter(merged), byName);
    built = std::move(merged);
}

// The world matrix the level's next update gives the entity: its local, times its parent's
// world as that update gives it (the same products in the same order, so the same bits).
math::Matrix placedWorld(const Entity& entity) {
    const Entity* const parent = entity.attachedTo();
    return parent ? math::matrixMultiply(entity.local(), placedWorld(*parent)) : entity.local();
}

} // namespace

LevelRecords captureLevel(const Level& level) {
    LevelRecords records;
    records.statics.reserve(level.statics().entries().size());
    for (const auto& [name, entity] : level.statics().entries())
        if (!entity->isDead())
            records.statics.push_back({name, entity->meshClass().name(),
                                       levelMatrixOf(placedWorld(*entity)), entity->flipCull()});
    records.things.reserve(level.things().entries().size());
    for (const auto& [name, entity] : level.things().entries()) {
        if (entity->isDead())
            continue;
        const auto* on = static_cast<const MeshEntity*>(entity->attachedTo());
        records.things.push_back({name, entity->meshClass().name(), on ? on->name() : std::string(),
                                  levelMatrixOf(placedWorld(*entity))});
    }
    level.forEachLink([&records](const std::string& staticA, const std::string& staticB,
                                 const std::string& tagA, const std::string& tagB,
                                 const std::array<float, 3>& flipsA,
                                 const std::array<float, 3>& flipsB) {
        records.links.push_back({staticA, staticB, tagA, tagB, flipsA, flipsB});
    });
    const LevelRecords& unbuilt = level.unbuilt();
    mergeIn(records.statics, unbuilt.statics,
            [](const StaticRecord& r) -> const std::string& { return r.name; });
    mergeIn(records.things, unbuilt.things,
            [](const ThingRecord& r) -> const std::string& { return r.name; });
    mergeIn(records.links, unbuilt.links,
            [](const LinkRecord& r) -> const std::string& { return r.e1name; });
    return records;
}

void saveLevel(const Level& level, const std::string& path) {
    writeLevel(path, captureLevel(level));
}

} // namespace trelis
