#pragma once

#include "editor/history/Command.h"
#include "platform/math/Matrix.h"

#include <cstdint>
#include <string>
#include <vector>

namespace trelis {

class StaticEntity;

// A step that only moved statics, such as the moves of one drag, however far the chain took
// them: each moved static's placement (local and culling) before and after, by name. Undo and
// redo put exactly those placements back, without propagating through links and without a
// lookup by name while no static has left the level or taken another name since the statics
// were last found.
// Steps with the same merge key (0 or more) merge.
class PlacementCommand : public Command {
public:
    // Records the statics' placements as they are now, before the step moves them.
    PlacementCommand(std::string text, std::int64_t mergeKey, const LevelChanges& changes,
                     const std::vector<StaticEntity*>& statics);

    // Records the same statics' placements after the step moved them.
    void recordAfter();

    void undo(LevelChanges& changes) override;
    void redo(LevelChanges& changes) override;
    std::string text() const override { return text_; }
    bool mergeWith(const Command& next) override;
    bool changesNothing() const override;
    std::size_t bytes() const override;

private:
    struct Placement {
        math::Matrix local;
        std::int32_t cullMode;
        bool operator==(const Placement&) const = default;
    };
    struct Moved {
        std::string name;
        Placement before;
        Placement after;
    };

    static Placement placementOf(const StaticEntity& s);
    void restore(LevelChanges& changes, Placement Moved::*which);
    // Finds the statics again by name when the level has lost a static since they were found
    // (a static of the same name may since be a new one, or the one found renamed).
    void resolve(const LevelChanges& changes);

    std::string text_;
    std::int64_t mergeKey_;
    std::vector<Moved> moved_;
    // The moved statics, in the order of moved_, as found when the level's lost count was
    // foundAt_; null for one that was missing.
    std::vector<StaticEntity*> statics_;
    std::uint64_t foundAt_;
};

} // namespace trelis
