#include "editor/world/LevelFile.h"

#include "editor/world/Level.h"
#include "game/defs/MeshClass.h"
#include "game/entities/StaticEntity.h"
#include "game/level/LevelWriter.h"

namespace trelis {

LevelRecords captureLevel(Level& level) {
    level.update();
    LevelRecords records;
    for (const auto& [name, entity] : level.statics().entries())
        records.statics.push_back(
            {name, entity->meshClass().name(), levelMatrixOf(entity->world()), entity->flipCull()});
    for (const auto& [name, entity] : level.things().entries()) {
        const auto* on = static_cast<const MeshEntity*>(entity->attachedTo());
        records.things.push_back({name, entity->meshClass().name(), on ? on->name() : std::string(),
                                  levelMatrixOf(entity->world())});
    }
    level.forEachLink([&records](const std::string& staticA, const std::string& staticB,
                                 const std::string& tagA, const std::string& tagB,
                                 const std::array<float, 3>& flipsA,
                                 const std::array<float, 3>& flipsB) {
        records.links.push_back({staticA, staticB, tagA, tagB, flipsA, flipsB});
    });
    return records;
}

void saveLevel(Level& level, const std::string& path) {
    writeLevel(path, captureLevel(level));
}

} // namespace trelis
