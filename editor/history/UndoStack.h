#pragma once

#include "editor/history/Command.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <string>

namespace trelis {

// The edit history of one level: the steps in the order they were made, and an index, the
// number of steps that are done (those after it can be redone). The clean index is the index at
// which the level was last saved (or opened); the document is modified whenever the two differ.
//
// The history is bounded: it keeps at most stepLimit steps and at most byteLimit bytes of them
// (by the steps' own estimates), dropping the oldest first, but always the newest step. A saved
// state whose step was dropped can no longer be reached by undo.
class UndoStack {
public:
    static constexpr std::size_t stepLimit = 1000;
    static constexpr std::size_t byteLimit = std::size_t{256} << 20;

    UndoStack() = default;
    UndoStack(const UndoStack&) = delete;
    UndoStack& operator=(const UndoStack&) = delete;

    // Records a step whose change is made: the steps that could be redone go, then the step is
    // merged into the last one when that one takes it (and is not the saved state), else added.
    // A merged step that changes nothing any more goes.
    void push(std::unique_ptr<Command> command);
    // Undoes the last done step; nothing without one. When the step throws, the index stays.
    void undo(LevelChanges& changes);
    void redo(LevelChanges& changes);

    bool canUndo() const { return index_ > 0; }
    bool canRedo() const { return index_ < commands_.size(); }
    // The text of the step undo or redo would take, or empty.
    std::string undoText() const;
    std::string redoText() const;

    std::size_t count() const { return commands_.size(); }
    std::size_t index() const { return index_; }
    std::size_t bytes() const { return bytes_; }

    // The present state is the saved one.
    void setClean() { clean_ = static_cast<std::ptrdiff_t>(index_); }
    bool isClean() const { return clean_ == static_cast<std::ptrdiff_t>(index_); }
    // The saved state's index, or -1 when no step leads back to it.
    std::ptrdiff_t cleanIndex() const { return clean_; }

private:
    void dropOldest();

    std::deque<std::unique_ptr<Command>> commands_;
    std::size_t index_ = 0;
    std::ptrdiff_t clean_ = 0;
    std::size_t bytes_ = 0;
};

} // namespace trelis
