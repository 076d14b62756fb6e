#include "tests/editor/world/WorldScene.h"

#include "editor/history/EditSteps.h"
#include "editor/history/UndoStack.h"
#include "editor/world/LevelFile.h"
#include "editor/world/LevelLoader.h"
#include "game/defs/ClassTag.h"
#include "game/level/LevelReader.h"
#include "game/level/LevelWriter.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

using trelis::EditSteps;
using trelis::LevelRecords;
using trelis::StaticEntity;
using trelis::TagSlot;
using trelis::UndoStack;

namespace {

// Random edits of examples/medium.lua (a closed track: dragging or flipping any piece moves
// the whole ring) with the level captured after every step, so that each undo and redo can be
// held against the level as it was at that index.
class EditHistoryTest : public WorldScene {
protected:
    EditHistoryTest() : changes(changesOf(level())) {
        trelis::LevelLoader(changes, nameCounters)
            .load(trelis::readLevel(TAMBLO_SOURCE_DIR "/examples/medium.lua"));
        for (const auto& [name, c] : definitions().staticClasses())
            staticClasses.push_back(name);
        for (const auto& [name, c] : definitions().thingClasses())
            thingClasses.push_back(name);
    }

    static trelis::Level& level() { return trelis::GameDatabase::instance().level(); }
    static const trelis::GameDefinitions& definitions() {
        return trelis::GameDatabase::instance().definitions();
    }

    template <typename T> const T& pick(const std::vector<T>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    }
    float uniform(float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    }

    std::vector<std::string> names(const trelis::EntityContainer& container) const {
        std::vector<std::string> result;
        for (const auto& [name, entity] : container.entries())
            result.push_back(name);
        return result;
    }

    std::vector<TagSlot*> slots(bool linked) {
        std::vector<TagSlot*> result;
        for (const auto& [name, entity] : level().statics().entries()) {
            for (TagSlot& slot : static_cast<StaticEntity&>(*entity).tagSlots()) {
                if ((slot.peer != nullptr) == linked)
                    result.push_back(&slot);
            }
        }
        return result;
    }

    // One random edit of any kind through the steps; false when it was refused or had nothing
    // to act on.
    bool randomEdit() {
        const auto statics = names(level().statics());
        const auto things = names(level().things());
        const std::string fresh = "edit" + std::to_string(serial++);
        switch (std::uniform_int_distribution<int>(0, 10)(random)) {
        case 0:
            return steps->createStatic(
                changes, fresh, pick(staticClasses),
                math::matrixTranslation(uniform(-50, 50), 0, uniform(-50, 50)));
        case 1:
            return !statics.empty() &&
                   steps->createThing(changes, fresh, pick(thingClasses), pick(statics),
                                      math::matrixTranslation(uniform(-2, 2), 1, uniform(-2, 2)));
        case 2:
            return !statics.empty() && steps->deleteStatic(changes, pick(statics));
        case 3:
            return !things.empty() && steps->deleteThing(changes, pick(things));
        case 4:
            return !statics.empty() && steps->renameStatic(changes, pick(statics), fresh);
        case 5:
            return !things.empty() && steps->renameThing(changes, pick(things), fresh);
        case 6: {
            const auto free = slots(false);
            if (free.size() < 2)
                return false;
            const TagSlot* a = pick(free);
            const TagSlot* b = pick(free);
            return steps->link(changes, {a->owner->name(),
                                         b->owner->name(),
                                         a->tag->name,
                                         b->tag->name,
                                         {1, uniform(-1, 1), 1},
                                         {1, 1, 1}});
        }
        case 7: {
            const auto linked = slots(true);
            return !linked.empty() &&
                   steps->unlink(changes, pick(linked)->owner->name(), pick(linked)->tag->name);
        }
        case 8: {
            const auto all = slots(uniform(0, 1) < 0.8f);
            if (all.empty())
                return false;
            const TagSlot* slot = pick(all);
            const int axis = std::uniform_int_distribution<int>(0, 2)(random);
            return steps->flip(changes, slot->owner->name(), slot->tag->name, axis == 0 ? -1 : 1,
                               axis == 1 ? -1 : 1, axis == 2 ? -1 : 1);
        }
        case 9:
            return !things.empty() &&
                   steps->turnThing(changes, pick(things), uniform(0, 1) < 0.5f ? 0.17f : -0.17f);
        default: {
            // A drag of a few moves, preferring linked pieces, whose chains follow.
            const auto linked = slots(true);
            const std::string dragged = !linked.empty() && uniform(0, 1) < 0.8f
                                            ? pick(linked)->owner->name()
                                        : statics.empty() ? std::string()
                                                          : pick(statics);
            const StaticEntity* s = changes.findStatic(dragged);
            if (!s)
                return false;
            math::Matrix local = s->local();
            const int moves = std::uniform_int_distribution<int>(1, 4)(random);
            for (int move = 0; move < moves; ++move) {
                local.setRow3(3, local.row3(3) +
                                     math::Vector3{uniform(-3, 3), uniform(-1, 1), uniform(-3, 3)});
                EXPECT_TRUE(steps->drag(changes, dragged, local, dragKey));
            }
            ++dragKey;
            return true;
        }
        }
    }

    // Links name each other back, and each thing stands on a static of the level.
    void expectConsistent() {
        for (const TagSlot* slot : slots(true)) {
            ASSERT_EQ(slot->peer->peer, slot) << slot->owner->name() << "." << slot->tag->name;
            ASSERT_EQ(changes.findStatic(slot->peer->owner->name()), slot->peer->owner);
        }
        for (const auto& [name, thing] : level().things().entries()) {
            const auto* on = static_cast<const trelis::MeshEntity*>(thing->attachedTo());
            ASSERT_TRUE(on) << name;
            ASSERT_EQ(changes.findStatic(on->name()), on) << name;
            ASSERT_EQ(thing->container(), &level().things()) << name;
        }
    }

    // The level as captured at each index of the history.
    void expectAt(const std::vector<LevelRecords>& captured) {
        ASSERT_EQ(trelis::captureLevel(level()), captured.at(history->index()))
            << "at step " << history->index();
        expectConsistent();
    }

    std::string savedText() {
        trelis::saveLevel(level(), folder.file("level.lua"));
        return testsupport::TemporaryFolder::read(folder.file("level.lua"));
    }

    trelis::LevelChanges changes;
    std::unique_ptr<UndoStack> history;
    std::unique_ptr<EditSteps> steps;
    std::vector<std::string> staticClasses;
    std::vector<std::string> thingClasses;
    std::mt19937 random{20261221};
    int serial = 0;
    std::int64_t dragKey = 0;
    testsupport::TemporaryFolder folder;
};

} // namespace

// Each sequence starts from the opened level with an empty history, makes random edits mixed
// with undos and redos (a new edit after an undo drops the steps that could be redone), and is
// checked against the captured level after every move; then undoing everything gives the opened
// level exactly, records and saved text, and redoing everything gives the edited one.
TEST_F(EditHistoryTest, RandomEditSequencesUndoAndRedoExactly) {
    const LevelRecords opened = trelis::captureLevel(level());
    const std::string openedText = savedText();
    for (int sequence = 0; sequence < 200; ++sequence) {
        SCOPED_TRACE("sequence " + std::to_string(sequence));
        history = std::make_unique<UndoStack>();
        steps = std::make_unique<EditSteps>(*history);
        std::vector<LevelRecords> captured{opened};
        const int edits = std::uniform_int_distribution<int>(5, 25)(random);
        for (int edit = 0; edit < edits; ++edit) {
            const int roll = std::uniform_int_distribution<int>(0, 9)(random);
            if (roll == 0 && history->canUndo()) {
                history->undo(changes);
            } else if (roll == 1 && history->canRedo()) {
                history->redo(changes);
            } else if (randomEdit()) {
                captured.resize(history->index());
                captured.push_back(trelis::captureLevel(level()));
            }
            ASSERT_EQ(captured.size(), history->count() + 1);
            expectAt(captured);
        }
        const std::size_t done = history->index();
        while (history->canUndo())
            history->undo(changes);
        expectAt(captured);
        while (history->canRedo())
            history->redo(changes);
        expectAt(captured);
        if (sequence % 20 == 0) {
            trelis::writeLevel(folder.file("edited.lua"), captured.back());
            EXPECT_EQ(savedText(), testsupport::TemporaryFolder::read(folder.file("edited.lua")));
        }
        while (history->index() > done)
            history->undo(changes);
        expectAt(captured);
        // Back to the opened level for the next sequence, its steps gone with a fresh history.
        while (history->canUndo())
            history->undo(changes);
        ASSERT_EQ(trelis::captureLevel(level()), opened);
        if (sequence % 20 == 0) {
            ASSERT_EQ(savedText(), openedText);
        }
    }
}

// A drag's step puts back the placements of what it moved wherever those statics are now: when
// moves of statics that are not linked were merged into it, and after a static it moved was
// deleted and made again, a new one under the same name, by undoing the delete.
TEST_F(EditHistoryTest, AMoveStepPutsItsStaticsBackByName) {
    history = std::make_unique<UndoStack>();
    steps = std::make_unique<EditSteps>(*history);
    const LevelRecords opened = trelis::captureLevel(level());
    const std::string piece = "road_straight000";
    ASSERT_TRUE(changes.findStatic(piece)->findTagSlot("end")->peer);
    ASSERT_TRUE(
        steps->createStatic(changes, "lone", "road_straight", math::matrixTranslation(200, 0, 0)));
    const LevelRecords created = trelis::captureLevel(level());
    const auto dragBy = [this](const std::string& name, float dx) {
        math::Matrix local = changes.findStatic(name)->local();
        local.setRow3(3, local.row3(3) + math::Vector3{dx, 0, 0});
        EXPECT_TRUE(steps->drag(changes, name, local, dragKey));
    };
    dragBy(piece, 2);
    dragBy("lone", -3);
    dragBy(piece, 1);
    ++dragKey;
    const LevelRecords dragged = trelis::captureLevel(level());
    ASSERT_EQ(history->count(), 2u);
    ASSERT_NE(dragged, created);

    ASSERT_TRUE(steps->deleteStatic(changes, piece));
    history->undo(changes);
    EXPECT_EQ(trelis::captureLevel(level()), dragged);
    history->undo(changes);
    EXPECT_EQ(trelis::captureLevel(level()), created);
    history->redo(changes);
    EXPECT_EQ(trelis::captureLevel(level()), dragged);
    history->undo(changes);
    history->undo(changes);
    EXPECT_EQ(trelis::captureLevel(level()), opened);
}
