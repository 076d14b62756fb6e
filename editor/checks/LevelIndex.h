#pragma once

#include "game/defs/GameDefinitions.h"
#include "game/level/LevelRecords.h"
#include "platform/math/Matrix.h"

#include <optional>
#include <string>
#include <unordered_map>

namespace trelis {

// The records of a level resolved as the editor's loader resolves them: the first static and
// thing of each name, their classes and their matrices where those can be used.
class LevelIndex {
public:
    struct Static {
        const StaticRecord* record;
        // Null for an unknown class.
        const StaticClass* staticClass;
        // Nothing when the stored matrix is not finite or cannot be inverted.
        std::optional<math::Matrix> world;
    };
    struct Thing {
        const ThingRecord* record;
        const MeshClass* thingClass;
        std::optional<math::Matrix> world;
    };

    LevelIndex(const LevelRecords& records, const GameDefinitions& definitions);

    const LevelRecords& records() const { return records_; }
    // The first static or thing of that name, or null.
    const Static* findStatic(const std::string& name) const;
    const Thing* findThing(const std::string& name) const;
    // Whether the record is the first of its name, the one the editor keeps.
    bool kept(const StaticRecord& record) const;
    bool kept(const ThingRecord& record) const;

    // The matrix of a record as the editor places it: nothing when an element is not finite
    // or it cannot be inverted.
    static std::optional<math::Matrix> usableMatrix(const LevelMatrix& stored);

private:
    const LevelRecords& records_;
    std::unordered_map<std::string, Static> statics_;
    std::unordered_map<std::string, Thing> things_;
};

} // namespace trelis
