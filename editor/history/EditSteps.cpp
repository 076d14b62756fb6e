/*
 * Turns each editing operation into one change of the level and one entry of the history. Most go
 * through recorded, which captures the affected statics and things by name, runs the edit and
 * captures the same names again; renames store just the two names, and a drag stores just
 * placements. The name sets decide what undo can bring back, so they must cover whatever the edit
 * touches and be gathered before it runs.
 */
#include "editor/history/EditSteps.h"

#include "editor/history/LevelState.h"
#include "editor/history/PlacementCommand.h"
#include "editor/history/RenameCommand.h"
#include "editor/history/StateCommand.h"
#include "editor/history/UndoStack.h"
#include "editor/world/Level.h"
#include "editor/world/LevelChanges.h"
#include "game/defs/ClassTag.h"
#include "game/entities/StaticEntity.h"
#include "game/entities/TagSlot.h"
#include "game/entities/ThingEntity.h"

#include <memory>
#include <unordered_set>
#include <vector>

namespace trelis {

namespace {

using Names = std::vector<std::string>;

// The static and every static reached from it through links.
std::vector<StaticEntity*> linkedStatics(const LevelChanges& changes, const std::string& name) {
    std::vector<StaticEntity*> group;
    StaticEntity* const start = changes.findStatic(name);
    if (!start)
        return group;
    // A static is marked as seen when it is queued, not when it is visited, so a ring of links
    // ends and no static is listed twice: with A, B and C linked in a ring, A queues B and C, and
    // neither can queue the other or A again.
    std::unordered_set<const StaticEntity*> seen{start};
    std::vector<StaticEntity*> pending{start};
    while (!pending.empty()) {
        StaticEntity* const s = pending.back();
        pending.pop_back();
        group.push_back(s);
        for (const TagSlot& slot : s->tagSlots()) {
            if (slot.peer && seen.insert(slot.peer->owner).second)
                pending.push_back(slot.peer->owner);
        }
    }
    return group;
}

// The linked group as names, which stay usable when an edit removes or recreates the entities.
// Empty when there is no such static.
Names linkedGroup(const LevelChanges& changes, const std::string& name) {
    Names group;
    for (const StaticEntity* s : linkedStatics(changes, name))
        group.push_back(s->name());
    return group;
}

// The static and the statics linked to it directly.
Names withPeers(const LevelChanges& changes, const std::string& name) {
    // The name itself is listed even when no such static exists, so its absence can be captured
    // too. A peer linked through two slots appears twice, which is harmless because captured
    // states are keyed by name.
    Names names{name};
    if (const StaticEntity* const s = changes.findStatic(name)) {
        for (const TagSlot& slot : s->tagSlots()) {
            if (slot.peer)
                names.push_back(slot.peer->owner->name());
        }
    }
    return names;
}

Names thingsOn(const LevelChanges& changes, const std::string& name) {
    const StaticEntity* const s = changes.findStatic(name);
    return s ? changes.level().thingNamesOn(*s) : Names();
}

// Names the mirrored axes for the step's text: factors (-1, 1, -1) give "XZ", and factors of zero
// or more add nothing.
std::string axesOf(float fx, float fy, float fz) {
    std::string axes;
    for (const auto& [factor, axis] :
         {std::pair{fx, 'X'}, std::pair{fy, 'Y'}, std::pair{fz, 'Z'}}) {
        if (factor < 0.0f)
            axes += axis;
    }
    return axes;
}

// Records the change made by edit over the named statics and things as one step.
template <typename Edit>
bool recorded(UndoStack& history, LevelChanges& changes, std::string text, const Names& statics,
              const Names& things, Edit edit, std::int64_t mergeKey = EditSteps::noMerge) {
    // The state before must be taken ahead of the edit, because the edit overwrites it. Both
    // captures use the same name lists, so an entity made or removed by the edit appears in both,
    // once with a state and once without.
    LevelState before = captureState(changes, statics, things);
    if (!edit())
        return false;
    history.push(std::make_unique<StateCommand>(std::move(text), std::move(before),
                                                captureState(changes, statics, things), mergeKey));
    return true;
}

} // namespace

bool EditSteps::createStatic(LevelChanges& changes, const std::string& name,
                             const std::string& clazz, const math::Matrix& local, bool flipCull,
                             std::int64_t mergeKey) {
    // The name is captured while the static does not exist yet, so the state before holds no entry
    // value for it and undo removes the static.
    return recorded(
        history_, changes, "Create " + name, {name}, {},
        [&] { return changes.addStatic(name, clazz, local, flipCull); }, mergeKey);
}

bool EditSteps::createThing(LevelChanges& changes, const std::string& name,
                            const std::string& clazz, const std::string& staticName,
                            const math::Matrix& local) {
    return recorded(history_, changes, "Create " + name, {}, {name},
                    [&] { return changes.addThing(name, clazz, staticName, local); });
}

bool EditSteps::deleteStatic(LevelChanges& changes, const std::string& name,
                             std::int64_t mergeKey) {
    // Deleting also breaks the links and takes the things standing on the static. The peers and
    // things are therefore looked up while it still exists, which lets undo add the static, rejoin
    // its slots and put the things back.
    return recorded(
        history_, changes, "Delete " + name, withPeers(changes, name), thingsOn(changes, name),
        [&] { return changes.removeStatic(name); }, mergeKey);
}

bool EditSteps::deleteThing(LevelChanges& changes, const std::string& name) {
    return recorded(history_, changes, "Delete " + name, {}, {name},
                    [&] { return changes.removeThing(name); });
}

bool EditSteps::renameStatic(LevelChanges& changes, const std::string& name,
                             const std::string& newName) {
    // A rename is not captured as a state: keyed by name, it would look like one entity vanishing
    // and another appearing. The level is renamed first and the step pushed only on success.
    if (!changes.renameStatic(name, newName))
        return false;
    history_.push(std::make_unique<RenameCommand>(RenameCommand::Kind::Static, name, newName));
    return true;
}

bool EditSteps::renameThing(LevelChanges& changes, const std::string& name,
                            const std::string& newName) {
    if (!changes.renameThing(name, newName))
        return false;
    history_.push(std::make_unique<RenameCommand>(RenameCommand::Kind::Thing, name, newName));
    return true;
}

bool EditSteps::link(LevelChanges& changes, const LinkRecord& link, std::int64_t mergeKey) {
    // Linking can move statics anywhere along either chain, so both groups are captured, and they
    // are collected before the new link joins them. If the two ends are already connected the
    // names repeat, which the name-keyed state absorbs.
    Names statics = linkedGroup(changes, link.e1name);
    const Names second = linkedGroup(changes, link.e2name);
    statics.insert(statics.end(), second.begin(), second.end());
    return recorded(
        history_, changes,
        "Link " + link.e1name + "." + link.tag1name + " to " + link.e2name + "." + link.tag2name,
        statics, {}, [&] { return changes.link(link); }, mergeKey);
}

bool EditSteps::unlink(LevelChanges& changes, const std::string& staticName,
                       const std::string& tagName) {
    // Only the direct peers are captured, since breaking a link alters the two slots it joined and
    // does not carry on along the chain.
    return recorded(history_, changes, "Unlink " + staticName + "." + tagName,
                    withPeers(changes, staticName), {},
                    [&] { return changes.unlink(staticName, tagName); });
}

bool EditSteps::flip(LevelChanges& changes, const std::string& staticName,
                     const std::string& tagName, float fx, float fy, float fz) {
    // A flip can carry on through links, so the whole linked group is captured and not just the
    // direct peers.
    return recorded(history_, changes,
                    "Flip " + axesOf(fx, fy, fz) + " " + staticName + "." + tagName,
                    linkedGroup(changes, staticName), {},
                    [&] { return changes.flip(staticName, tagName, fx, fy, fz); });
}

bool EditSteps::turnThing(LevelChanges& changes, const std::string& name, float angle) {
    // The thing is looked up before recording because its new matrix is derived from its present
    // one.
    const ThingEntity* const thing = changes.findThing(name);
    if (!thing)
        return false;
    // With the rotation on the left it is applied in the thing's own space, and the translation
    // row of the local matrix comes through unchanged, so the thing turns on the spot.
    const math::Matrix turned = math::matrixRotationY(angle) * thing->local();
    return recorded(history_, changes, "Turn " + name + (angle > 0.0f ? " left" : " right"), {},
                    {name}, [&] { return changes.placeThing(name, turned); });
}

bool EditSteps::drag(LevelChanges& changes, const std::string& name, const math::Matrix& local,
                     std::int64_t mergeKey) {
    const std::vector<StaticEntity*> group = linkedStatics(changes, name);
    // The step reads the placements in its constructor, so it must be built before moveStatic;
    // recordAfter then reads the same statics again. When the move is refused the unfinished step
    // is simply dropped.
    auto step = std::make_unique<PlacementCommand>("Move " + name, mergeKey, changes, group);
    if (!changes.moveStatic(name, local))
        return false;
    step->recordAfter();
    history_.push(std::move(step));
    return true;
}

bool EditSteps::place(LevelChanges& changes, const std::string& name, const math::Matrix& local,
                      std::int32_t cullMode, std::int64_t mergeKey) {
    return recorded(
        history_, changes, "Move " + name, {name}, {},
        [&] { return changes.placeStatic(name, local, cullMode); }, mergeKey);
}

} // namespace trelis
