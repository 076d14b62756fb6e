/*
 * Drives the undo stack with a small command that sets an int, so that the effect of every undo
 * and redo can be read from one variable. A command makes its change when constructed, and push()
 * then records, merges or drops it. The tests follow the index, the texts and the clean mark
 * through undo and redo, then the merging of steps, then the limits on steps and bytes.
 */
#include "tests/editor/world/WorldScene.h"

#include "editor/history/UndoStack.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using trelis::Command;
using trelis::LevelChanges;
using trelis::UndoStack;

namespace {

// A step that sets a shared value: undo back to its start, redo to its end. Steps of the same
// merge key merge; each says it holds `size` bytes.
class SetValue : public Command {
public:
    // Takes the old value as the start before setting the new one, so constructing the command
    // already performs the edit. Commands must therefore be made in the order they are pushed.
    SetValue(int& value, int to, int mergeKey = -1, std::size_t size = 1)
        : value_(value), from_(value), to_(to), mergeKey_(mergeKey), size_(size) {
        value_ = to;
    }
    void undo(LevelChanges&) override { value_ = from_; }
    void redo(LevelChanges&) override { value_ = to_; }
    std::string text() const override { return "Set " + std::to_string(to_); }
    // Only the end is taken over; the start stays that of the first step, so one undo goes back
    // over the whole merged run. A negative key refuses every merge, even with an equal key.
    bool mergeWith(const Command& next) override {
        const auto* later = dynamic_cast<const SetValue*>(&next);
        if (mergeKey_ < 0 || !later || later->mergeKey_ != mergeKey_)
            return false;
        to_ = later->to_;
        return true;
    }
    // True after a merge that returns to the start, such as 5 to 6 and back to 5.
    bool changesNothing() const override { return from_ == to_; }
    std::size_t bytes() const override { return size_; }

private:
    int& value_;
    int from_;
    int to_;
    int mergeKey_;
    std::size_t size_;
};

} // namespace

// The steps are given the changes of an empty level, which they leave alone.
class UndoStackTest : public WorldScene {
protected:
    LevelChanges& noLevel() { return changes_; }

private:
    LevelChanges changes_ = changesOf(trelis::GameDatabase::instance().level());
};

TEST_F(UndoStackTest, UndoRedoTextsAndTheCleanIndex) {
    UndoStack stack;
    int value = 0;
    EXPECT_TRUE(stack.isClean());
    EXPECT_FALSE(stack.canUndo());
    EXPECT_EQ(stack.undoText(), "");
    stack.push(std::make_unique<SetValue>(value, 1));
    stack.push(std::make_unique<SetValue>(value, 2));
    EXPECT_FALSE(stack.isClean());
    EXPECT_EQ(stack.undoText(), "Set 2");
    // Marks index 2 as saved, so the undo below leaves the clean state and the redo returns to it.
    stack.setClean();
    stack.undo(noLevel());
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(stack.isClean());
    EXPECT_EQ(stack.redoText(), "Set 2");
    stack.redo(noLevel());
    EXPECT_EQ(value, 2);
    EXPECT_TRUE(stack.isClean());
    // With nothing left to redo, the call changes nothing.
    stack.redo(noLevel());
    EXPECT_EQ(value, 2);

    // A new step after an undo drops the redoable ones, and a saved state among them.
    stack.undo(noLevel());
    // Replaces the step from 1 to 2 by one from 1 to 5. The count is 2 again, but the saved state
    // at that index can no longer be reached, so the clean index becomes -1 and no undo makes the
    // stack clean.
    stack.push(std::make_unique<SetValue>(value, 5));
    EXPECT_EQ(stack.count(), 2u);
    EXPECT_FALSE(stack.canRedo());
    EXPECT_EQ(stack.cleanIndex(), -1);
    stack.undo(noLevel());
    stack.undo(noLevel());
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(stack.isClean());
}

TEST_F(UndoStackTest, MergesIntoTheLastStepUnlessItIsTheSavedOne) {
    UndoStack stack;
    int value = 0;
    stack.push(std::make_unique<SetValue>(value, 1, 7));
    stack.push(std::make_unique<SetValue>(value, 2, 7));
    stack.push(std::make_unique<SetValue>(value, 3, 7));
    // The three steps have become one from 0 to 3.
    EXPECT_EQ(stack.count(), 1u);
    stack.setClean();
    // The key matches, but merging would turn the saved step into 0 to 4 and leave no index at
    // which the value is 3.
    stack.push(std::make_unique<SetValue>(value, 4, 7));
    EXPECT_EQ(stack.count(), 2u);
    stack.push(std::make_unique<SetValue>(value, 5, 8));
    EXPECT_EQ(stack.count(), 3u);
    // A merged step that comes back to where it started goes.
    stack.push(std::make_unique<SetValue>(value, 6, 9));
    stack.push(std::make_unique<SetValue>(value, 5, 9));
    EXPECT_EQ(stack.count(), 3u);
    EXPECT_EQ(stack.undoText(), "Set 5");
    // Goes from 5 to 4, then from 4 to the saved 3.
    stack.undo(noLevel());
    stack.undo(noLevel());
    EXPECT_EQ(value, 3);
    EXPECT_TRUE(stack.isClean());
    stack.undo(noLevel());
    EXPECT_EQ(value, 0);
}

TEST_F(UndoStackTest, KeepsTheNewestStepsWithinItsBounds) {
    struct Case {
        std::size_t steps;
        std::size_t bytesEach;
        std::size_t kept;
    };
    // The cases pass the step limit, fill the byte limit with four steps, and push steps each
    // larger than the byte limit, of which the newest is still kept.
    for (const Case& c :
         {Case{UndoStack::stepLimit + 5, 1, UndoStack::stepLimit},
          Case{10, UndoStack::byteLimit / 4, 4}, Case{3, UndoStack::byteLimit * 2, 1}}) {
        UndoStack stack;
        int value = 0;
        // Clean at index 0: once the oldest steps are dropped, that state is out of reach, hence
        // the -1 below.
        stack.setClean();
        for (std::size_t i = 1; i <= c.steps; ++i)
            stack.push(std::make_unique<SetValue>(value, static_cast<int>(i), -1, c.bytesEach));
        EXPECT_EQ(stack.count(), c.kept) << c.steps;
        EXPECT_EQ(stack.bytes(), c.kept * c.bytesEach);
        EXPECT_EQ(stack.cleanIndex(), -1);
        while (stack.canUndo())
            stack.undo(noLevel());
        // Undo stops at the start of the oldest kept step: with 10 steps and 4 kept, step 7 began
        // at 6.
        EXPECT_EQ(value, static_cast<int>(c.steps - c.kept)) << c.steps;
    }
}
