#pragma once

#include "editor/history/StateCommand.h"
#include "game/level/LevelRecords.h"
#include "platform/math/Matrix.h"

#include <cstdint>
#include <string>

namespace trelis {

class LevelChanges;
class UndoStack;

// Every editing operation of a level by the names of what it acts on, each made through the
// level's changes and, when it was made, recorded in the history as one named step. Each returns
// false, recording nothing, when the change was refused.
class EditSteps {
public:
    explicit EditSteps(UndoStack& history) : history_(history) {}

    // Steps given the same merge key (0 or more) make one step, which keeps the first one's
    // text: the moves of one drag, or a static made, placed, linked and perhaps taken back
    // again by one drag from the class palette.
    static constexpr std::int64_t noMerge = StateCommand::noMerge;

    bool createStatic(LevelChanges& changes, const std::string& name, const std::string& clazz,
                      const math::Matrix& local, bool flipCull = false,
                      std::int64_t mergeKey = noMerge);
    bool createThing(LevelChanges& changes, const std::string& name, const std::string& clazz,
                     const std::string& staticName, const math::Matrix& local);
    // The static with the things standing on it and its links.
    bool deleteStatic(LevelChanges& changes, const std::string& name,
                      std::int64_t mergeKey = noMerge);
    bool deleteThing(LevelChanges& changes, const std::string& name);
    bool renameStatic(LevelChanges& changes, const std::string& name, const std::string& newName);
    bool renameThing(LevelChanges& changes, const std::string& name, const std::string& newName);
    // The step holds every static that moved, wherever the chain took the change.
    bool link(LevelChanges& changes, const LinkRecord& link, std::int64_t mergeKey = noMerge);
    bool unlink(LevelChanges& changes, const std::string& staticName, const std::string& tagName);
    bool flip(LevelChanges& changes, const std::string& staticName, const std::string& tagName,
              float fx, float fy, float fz);
    // About the thing's own y axis; a positive angle turns it left.
    bool turnThing(LevelChanges& changes, const std::string& name, float angle);
    // One move of a drag: the static to the new placement, and what is linked to it follows.
    // The step holds the placements of the statics that moved, which undo and redo put back.
    bool drag(LevelChanges& changes, const std::string& name, const math::Matrix& local,
              std::int64_t mergeKey);
    // The static to the placement and culling (2 or 3); nothing linked to it follows.
    bool place(LevelChanges& changes, const std::string& name, const math::Matrix& local,
               std::int32_t cullMode, std::int64_t mergeKey);

private:
    UndoStack& history_;
};

} // namespace trelis
