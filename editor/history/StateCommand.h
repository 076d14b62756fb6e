#pragma once

#include "editor/history/Command.h"
#include "editor/history/LevelState.h"

#include <cstdint>
#include <string>

namespace trelis {

// A step recorded as what it changed: the state of every entity it touched before and after.
// Undo makes the level match the state before, redo the state after, however the edit got there.
// Steps with the same merge key (0 or more) merge: the moves of one drag make one step.
class StateCommand : public Command {
public:
    static constexpr std::int64_t noMerge = -1;

    StateCommand(std::string text, LevelState before, LevelState after,
                 std::int64_t mergeKey = noMerge);

    void undo(LevelChanges& changes) override;
    void redo(LevelChanges& changes) override;
    std::string text() const override { return text_; }
    bool mergeWith(const Command& next) override;
    bool changesNothing() const override { return before_ == after_; }
    std::size_t bytes() const override { return bytes_; }

private:
    std::string text_;
    LevelState before_;
    LevelState after_;
    std::int64_t mergeKey_;
    std::size_t bytes_;
};

} // namespace trelis
