/*
 * Undoes and redoes a rename by running the same rename with the two names swapped; the names are
 * all it stores.
 */
#include "editor/history/RenameCommand.h"

#include "editor/world/LevelChanges.h"

#include <utility>

namespace trelis {

RenameCommand::RenameCommand(Kind kind, std::string from, std::string to)
    : kind_(kind), from_(std::move(from)), to_(std::move(to)) {}

// Undo finds the entity under to_ and redo under from_, so steps must be replayed in history order
// for the expected name to be present.
void RenameCommand::rename(LevelChanges& changes, const std::string& from,
                           const std::string& to) const {
    static_cast<void>(kind_ == Kind::Static ? changes.renameStatic(from, to)
                                            : changes.renameThing(from, to));
}

void RenameCommand::undo(LevelChanges& changes) {
    rename(changes, to_, from_);
}

void RenameCommand::redo(LevelChanges& changes) {
    rename(changes, from_, to_);
}

std::string RenameCommand::text() const {
    return "Rename " + from_ + " to " + to_;
}

std::size_t RenameCommand::bytes() const {
    return sizeof(*this) + from_.size() + to_.size();
}

} // namespace trelis
