/*
 * Keeps done and undone steps in one deque split by index_, while push, undo and redo move that
 * split. bytes_ follows each step added, merged or dropped.
 */
#include "editor/history/UndoStack.h"

namespace trelis {

void UndoStack::push(std::unique_ptr<Command> command) {
    while (commands_.size() > index_) {
        bytes_ -= commands_.back()->bytes();
        commands_.pop_back();
    }
    // The saved state lay among the dropped steps: clean 3 with index 2 becomes -1.
    if (clean_ > static_cast<std::ptrdiff_t>(index_))
        clean_ = -1;
    // Merging into the step that ends at the saved state would change what clean_ stands for.
    if (index_ > 0 && !isClean()) {
        Command& last = *commands_.back();
        const std::size_t before = last.bytes();
        if (last.mergeWith(*command)) {
            bytes_ += last.bytes() - before;
            // Stepping back can make the document clean again, as when clean_ is 2 and index_
            // falls from 3 to 2.
            if (last.changesNothing()) {
                bytes_ -= last.bytes();
                commands_.pop_back();
                --index_;
            }
            return;
        }
    }
    bytes_ += command->bytes();
    commands_.push_back(std::move(command));
    ++index_;
    dropOldest();
}

void UndoStack::dropOldest() {
    while (commands_.size() > 1 && (commands_.size() > stepLimit || bytes_ > byteLimit)) {
        bytes_ -= commands_.front()->bytes();
        commands_.pop_front();
        --index_;
        // Every index shifts down by one: 5 becomes 4, while 0 lay before the dropped step and
        // becomes -1.
        clean_ = clean_ > 0 ? clean_ - 1 : -1;
    }
}

void UndoStack::undo(LevelChanges& changes) {
    if (!canUndo())
        return;
    commands_[index_ - 1]->undo(changes);
    --index_;
}

void UndoStack::redo(LevelChanges& changes) {
    if (!canRedo())
        return;
    commands_[index_]->redo(changes);
    ++index_;
}

std::string UndoStack::undoText() const {
    return canUndo() ? commands_[index_ - 1]->text() : std::string();
}

std::string UndoStack::redoText() const {
    return canRedo() ? commands_[index_]->text() : std::string();
}

} // namespace trelis
