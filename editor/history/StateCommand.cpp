/*
 * Undo and redo each apply a stored state through applyState, so neither replays the edit itself.
 * Merging widens both states to cover the entities of two steps, after which the byte estimate is
 * taken anew.
 */
#include "editor/history/StateCommand.h"

#include <utility>

namespace trelis {

StateCommand::StateCommand(std::string text, LevelState before, LevelState after,
                           std::int64_t mergeKey)
    : text_(std::move(text)), before_(std::move(before)), after_(std::move(after)),
      mergeKey_(mergeKey), bytes_(sizeof(*this) + text_.size() + before_.bytes() + after_.bytes()) {
}

void StateCommand::undo(LevelChanges& changes) {
    applyState(changes, before_);
}

void StateCommand::redo(LevelChanges& changes) {
    applyState(changes, after_);
}

bool StateCommand::mergeWith(const Command& next) {
    const auto* later = dynamic_cast<const StateCommand*>(&next);
    if (!later || mergeKey_ == noMerge || later->mergeKey_ != mergeKey_)
        return false;
    // The earliest state of each entity, and its latest.
    before_.addMissing(later->before_);
    // Built from the later copy so that its values win: A=1 here with A=2, B=5 later gives A=2,
    // B=5.
    LevelState after = later->after_;
    after.addMissing(after_);
    after_ = std::move(after);
    bytes_ = sizeof(*this) + text_.size() + before_.bytes() + after_.bytes();
    return true;
}

} // namespace trelis
