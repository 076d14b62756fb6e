/*
 * Carries out the edits of a level: statics and things are added, removed, renamed and placed, and
 * tags are linked, all found by name. An edit whose names cannot be resolved, or whose new name is
 * taken, returns null or false before it changes anything. Entities enter through place and leave
 * through takeOut, which keep activation and container membership together. A link is a pair of
 * slots that are each other's peer, and linkCounter_ numbers the passes that align linked statics.
 */
#include "editor/world/LevelChanges.h"

#include "editor/world/EntityContainer.h"
#include "editor/world/Level.h"
#include "editor/world/StaticLink.h"
#include "game/defs/GameDefinitions.h"
#include "game/entities/StaticEntity.h"
#include "game/entities/TagSlot.h"
#include "game/entities/ThingEntity.h"
#include "platform/gpu/RenderStates.h"

#include <algorithm>

namespace trelis {

namespace {

// Reduces each flip to 1 or -1, with zero counted as negative: 2, 0, -3 becomes 1, -1, -1.
std::array<float, 3> signsOf(const LevelFlips& flips) {
    std::array<float, 3> signs;
    std::transform(flips.begin(), flips.end(), signs.begin(),
                   [](float f) { return f > 0.0f ? 1.0f : -1.0f; });
    return signs;
}

} // namespace

LevelChanges::LevelChanges(Level& level, const GameDefinitions& definitions,
                           RenderList* overlayList, std::int32_t& linkCounter)
    : level_(level), definitions_(definitions), overlayList_(overlayList),
      linkCounter_(linkCounter) {}

// Activates before inserting, so an entity whose activation throws never reaches the container.
// The name must be free: the result of the insertion is not looked at, so callers check for it
// first.
void LevelChanges::place(MeshEntity& entity, EntityContainer& container) {
    try {
        entity.activate();
    } catch (...) {
        entity.deactivate();
        throw;
    }
    container.insertEntity(entity);
    entity.setContainer(&container);
}

// The caller must hold a reference of its own, because the container's may be the last one and the
// entity is still used after that is dropped.
void LevelChanges::takeOut(MeshEntity& entity) {
    entity.deactivate();
    if (auto* container = static_cast<EntityContainer*>(entity.container()))
        container->removeEntity(entity.name());
    entity.setContainer(nullptr);
}

// The cast is unchecked and relies on this container holding nothing but StaticEntity objects.
StaticEntity* LevelChanges::findStatic(const std::string& name) const {
    return static_cast<StaticEntity*>(level_.statics().findEntity(name));
}

ThingEntity* LevelChanges::findThing(const std::string& name) const {
    return static_cast<ThingEntity*>(level_.things().findEntity(name));
}

TagSlot* LevelChanges::findTag(const std::string& staticName, const std::string& tagName) const {
    StaticEntity* const owner = findStatic(staticName);
    return owner ? owner->findTagSlot(tagName) : nullptr;
}

StaticEntity* LevelChanges::addStatic(const std::string& name, const std::string& clazz,
                                      const math::Matrix& local, bool flipCull) {
    const StaticClass* const staticClass = definitions_.findStaticClass(clazz);
    if (!staticClass || !overlayList_ || level_.statics().findEntity(name))
        return nullptr;
    const EntityRef<StaticEntity> made =
        makeEntity<StaticEntity>(name, *staticClass, *overlayList_, 0, level_.staticsRenderList());
    made->setLocal(local);
    made->setDwCull(flipCull ? gpu::D3DCULL_CW : gpu::D3DCULL_CCW);
    place(*made, level_.statics());
    made->update();
    return made.get();
}

ThingEntity* LevelChanges::addThing(const std::string& name, const std::string& clazz,
                                    const std::string& staticName, const math::Matrix& local) {
    const MeshClass* const thingClass = definitions_.findThingClass(clazz);
    StaticEntity* const base = findStatic(staticName);
    if (!thingClass || !base || level_.things().findEntity(name))
        return nullptr;
    const EntityRef<ThingEntity> made =
        makeEntity<ThingEntity>(name, *thingClass, 0, level_.thingsRenderList());
    // Attached before it joins the container, so thingNamesOn finds it on its static from the
    // moment it belongs to the level.
    made->setAttachedTo(base);
    made->setLocal(local);
    place(*made, level_.things());
    return made.get();
}

bool LevelChanges::removeStatic(const std::string& name) {
    const EntityRef<StaticEntity> target(findStatic(name));
    if (!target)
        return false;
    // Links and things go while the static is still in the level. thingNamesOn returns a copy of
    // the names, so removing the things does not disturb the loop over them.
    for (TagSlot& slot : target->tagSlots())
        unlinkTag(slot);
    for (const std::string& thingName : level_.thingNamesOn(*target))
        static_cast<void>(removeThing(thingName));
    takeOut(*target);
    level_.countLostStatic();
    return true;
}

bool LevelChanges::removeThing(const std::string& name) {
    const EntityRef<ThingEntity> target(findThing(name));
    if (!target)
        return false;
    takeOut(*target);
    return true;
}

// The container's map is keyed by name, so the name may change only between removal and insertion,
// while the local reference keeps the entity alive. The entity stays active and keeps its
// container. Its present name counts as taken, so renaming to that returns false.
bool LevelChanges::rename(EntityContainer& container, const std::string& name,
                          const std::string& newName) {
    MeshEntity* const entity = container.findEntity(name);
    if (!entity || newName.empty() || container.findEntity(newName))
        return false;
    const EntityRef<MeshEntity> held(entity);
    container.removeEntity(name);
    entity->setName(newName);
    container.insertEntity(*entity);
    return true;
}

bool LevelChanges::renameStatic(const std::string& name, const std::string& newName) {
    if (!rename(level_.statics(), name, newName))
        return false;
    level_.countLostStatic();
    return true;
}

bool LevelChanges::renameThing(const std::string& name, const std::string& newName) {
    return rename(level_.things(), name, newName);
}

// Makes the checks shared by link and connect, and changes nothing. It gives both slots or two
// nulls, so callers need to test only the first. Two tags of the same static cannot be joined.
std::array<TagSlot*, 2> LevelChanges::joinable(const LinkRecord& link) const {
    StaticEntity* const first = findStatic(link.e1name);
    StaticEntity* const second = findStatic(link.e2name);
    if (!first || !second || first == second)
        return {nullptr, nullptr};
    TagSlot* const a = first->findTagSlot(link.tag1name);
    TagSlot* const b = second->findTagSlot(link.tag2name);
    // A slot has one peer at most; no placement of the second static puts a tag whose matrix
    // cannot be inverted onto another.
    if (!a || !b || a->peer || b->peer || !math::matrixInverse(b->tag->matrix))
        return {nullptr, nullptr};
    return {a, b};
}

bool LevelChanges::link(const LinkRecord& link) {
    const auto [a, b] = joinable(link);
    if (!a)
        return false;
    // Either static may have been placed without an update, as restorePlacement does.
    a->owner->update();
    b->owner->update();
    // Kept because linkTags can still fail after the new flips are set. They are then put back,
    // while the counter stays raised, which only uses up a number.
    const std::array<float, 3> flipsA = a->flips;
    const std::array<float, 3> flipsB = b->flips;
    a->flips = signsOf(link.flips1);
    b->flips = signsOf(link.flips2);
    ++linkCounter_;
    if (!linkTags(*a, *b, linkCounter_)) {
        a->flips = flipsA;
        b->flips = flipsB;
        return false;
    }
    return true;
}

// Joins the slots without aligning anything or starting a pass, so both statics stay where they
// are, unlike in link.
bool LevelChanges::connect(const LinkRecord& link) {
    const auto [a, b] = joinable(link);
    if (!a)
        return false;
    a->flips = signsOf(link.flips1);
    b->flips = signsOf(link.flips2);
    a->peer = b;
    b->peer = a;
    a->owner->markChanged();
    b->owner->markChanged();
    return true;
}

bool LevelChanges::unlink(const std::string& staticName, const std::string& tagName) {
    TagSlot* const slot = findTag(staticName, tagName);
    if (!slot || !slot->peer)
        return false;
    unlinkTag(*slot);
    return true;
}

bool LevelChanges::flip(const std::string& staticName, const std::string& tagName, float fx,
                        float fy, float fz) {
    TagSlot* const slot = findTag(staticName, tagName);
    if (!slot)
        return false;
    // The factors multiply what is there: flips 1, -1, 1 with factors -1, -1, 1 become -1, 1, 1. A
    // factor of 1 leaves its axis alone.
    slot->flips[0] *= fx;
    slot->flips[1] *= fy;
    slot->flips[2] *= fz;
    if (TagSlot* const peer = slot->peer) {
        // The peer's static may have been placed since its last update (an undone move).
        peer->owner->update();
        // A new propagation pass: slots stamped by an earlier pass are aligned again too.
        ++linkCounter_;
        // The peer is passed first, so the static of the flipped tag is the one aligned to it.
        linkTags(*peer, *slot, linkCounter_);
    }
    return true;
}

// Replaces the flips as given, neither reduced to signs nor multiplied, and aligns nothing even
// when the slot is linked.
bool LevelChanges::setFlips(const std::string& staticName, const std::string& tagName,
                            const std::array<float, 3>& flips) {
    TagSlot* const slot = findTag(staticName, tagName);
    if (!slot)
        return false;
    slot->flips = flips;
    return true;
}

// Places this static alone: statics linked to it are not brought along, as moveStatic does.
bool LevelChanges::placeStatic(const std::string& name, const math::Matrix& local,
                               std::int32_t cullMode) {
    StaticEntity* const target = findStatic(name);
    if (!target)
        return false;
    target->setLocal(local);
    target->setDwCull(cullMode);
    target->update();
    return true;
}

// Leaves out the update that placeStatic makes, so the static is not brought up to date here.
void LevelChanges::restorePlacement(StaticEntity& target, const math::Matrix& local,
                                    std::int32_t cullMode) {
    target.setLocal(local);
    target.setDwCull(cullMode);
}

bool LevelChanges::moveStatic(const std::string& name, const math::Matrix& local) {
    StaticEntity* const target = findStatic(name);
    if (!target)
        return false;
    target->setLocal(local);
    // A new number makes this a fresh pass, so slots stamped by earlier moves are aligned again.
    ++linkCounter_;
    propagateLinks(*target, linkCounter_);
    return true;
}

// Uses the current number without raising it, so this continues the latest pass and slots already
// stamped in it count as done.
bool LevelChanges::propagateFrom(const std::string& name) {
    StaticEntity* const target = findStatic(name);
    if (!target)
        return false;
    propagateLinks(*target, linkCounter_);
    return true;
}

// Also stays in the current pass, but hands alignLinked a callback that does nothing, so this call
// adds no work of its own for the statics it reaches.
bool LevelChanges::alignFrom(const std::string& name) {
    StaticEntity* const target = findStatic(name);
    if (!target)
        return false;
    alignLinked(*target, linkCounter_, [](StaticEntity&) {});
    return true;
}

// Does not update the thing here; Level::update runs the things after the statics they stand on.
bool LevelChanges::placeThing(const std::string& name, const math::Matrix& local) {
    ThingEntity* const target = findThing(name);
    if (!target)
        return false;
    target->setLocal(local);
    return true;
}

} // namespace trelis
