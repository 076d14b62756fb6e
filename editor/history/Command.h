#pragma once

#include <cstddef>
#include <string>

namespace trelis {

class LevelChanges;

// One step of the edit history: a change of the level that is already made when the step is
// recorded, and that undo takes back and redo makes again, through the level's changes.
class Command {
public:
    virtual ~Command() = default;

    virtual void undo(LevelChanges& changes) = 0;
    virtual void redo(LevelChanges& changes) = 0;
    // The step's name in the Edit menu ("Delete road000").
    virtual std::string text() const = 0;
    // Takes the next step into this one when both are parts of one edit (the moves of one
    // drag): this step then undoes to its own start and redoes to the next one's end.
    virtual bool mergeWith(const Command& next) = 0;
    // Undo and redo would leave the level as it is (a merged step that took itself back).
    virtual bool changesNothing() const = 0;
    // An estimate of the memory the step holds, for the history's bound.
    virtual std::size_t bytes() const = 0;
};

} // namespace trelis
