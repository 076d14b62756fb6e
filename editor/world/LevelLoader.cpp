#include "editor/world/LevelLoader.h"

#include "editor/world/GameDatabase.h"
#include "editor/world/NameCounters.h"
#include "editor/world/StaticLink.h"
#include "engine/console/StandardChannels.h"
#include "game/entities/StaticEntity.h"
#include "game/entities/ThingEntity.h"
#include "platform/gpu/RenderStates.h"

#include <algorithm>
#include <optional>

namespace trelis {

namespace {

math::Matrix matrixOf(const LevelMatrix& stored) {
    math::Matrix m;
    std::copy(stored.begin(), stored.end(), m.values);
    return m;
}

std::array<float, 3> signsOf(const LevelFlips& flips) {
    std::array<float, 3> signs;
    std::transform(flips.begin(), flips.end(), signs.begin(),
                   [](float f) { return f > 0.0f ? 1.0f : -1.0f; });
    return signs;
}

void skipped(const std::string& what, const std::string& name, const std::string& why) {
    warningChannel().write("level: skipped " + what + " '" + name + "': " + why);
}

// Activates a new entity, then puts it into its container; an activation that fails takes
// back what it had enabled, so the entity goes with its last reference.
void place(MeshEntity& entity, EntityContainer& container) {
    try {
        entity.activate();
    } catch (...) {
        entity.deactivate();
        throw;
    }
    container.insertEntity(entity);
    entity.setContainer(&container);
}

} // namespace

LevelLoader::LevelLoader(NameCounters& nameCounters, std::int32_t& linkCounter,
                         RenderList& overlayList)
    : nameCounters_(nameCounters), linkCounter_(linkCounter), overlayList_(overlayList) {}

void LevelLoader::addStatic(const std::string& name, const std::string& clazz,
                            const LevelMatrix& matrix, bool flipCull) {
    GameDatabase& database = GameDatabase::instance();
    Level& level = database.level();
    const StaticClass* const staticClass = database.definitions().findStaticClass(clazz);
    if (!staticClass) {
        skipped("static", name, "no static class '" + clazz + "'");
        return;
    }
    if (level.statics().findEntity(name)) {
        skipped("static", name, "the name is taken");
        return;
    }
    nameCounters_.noteName(name, clazz);
    const EntityRef<StaticEntity> made(
        new StaticEntity(name, *staticClass, overlayList_, 0, level.staticsRenderList()));
    made->setLocal(matrixOf(matrix));
    made->setDwCull(flipCull ? gpu::D3DCULL_CW : gpu::D3DCULL_CCW);
    place(*made, level.statics());
}

void LevelLoader::addStaticLink(const std::string& e1name, const std::string& e2name,
                                const std::string& tag1name, const std::string& tag2name,
                                const LevelFlips& flips1, const LevelFlips& flips2) {
    ++linkCounter_;
    Level& level = GameDatabase::instance().level();
    const EntityRef<StaticEntity> first = level.findStatic(e1name);
    const EntityRef<StaticEntity> second = level.findStatic(e2name);
    if (!first || !second || first.get() == second.get()) {
        return;
    }
    first->update();
    second->update();
    TagSlot* const a = first->findTagSlot(tag1name);
    TagSlot* const b = second->findTagSlot(tag2name);
    // A slot has one peer at most: a second link of the file on a slot is left out.
    if (!a || !b || a->peer || b->peer) {
        return;
    }
    a->flips = signsOf(flips1);
    b->flips = signsOf(flips2);
    linkTags(*a, *b, linkCounter_);
    propagateLinks(*first, linkCounter_);
    propagateLinks(*second, linkCounter_);
}

void LevelLoader::addThing(const std::string& name, const std::string& clazz,
                           const std::string& staticName, const LevelMatrix& matrix) {
    GameDatabase& database = GameDatabase::instance();
    Level& level = database.level();
    const MeshClass* const thingClass = database.definitions().findThingClass(clazz);
    if (!thingClass) {
        skipped("thing", name, "no thing class '" + clazz + "'");
        return;
    }
    if (level.things().findEntity(name)) {
        skipped("thing", name, "the name is taken");
        return;
    }
    const EntityRef<StaticEntity> base = level.findStatic(staticName);
    if (!base) {
        skipped("thing", name, "no static '" + staticName + "'");
        return;
    }
    const std::optional<math::Matrix> fromBase = math::matrixInverse(base->local());
    if (!fromBase) {
        skipped("thing", name, "the matrix of static '" + staticName + "' cannot be inverted");
        return;
    }
    nameCounters_.noteName(name, clazz);
    const EntityRef<ThingEntity> made(
        new ThingEntity(name, *thingClass, 0, level.thingsRenderList()));
    made->setAttachedTo(base.get());
    made->setLocal(matrixOf(matrix) * *fromBase);
    place(*made, level.things());
}

} // namespace trelis
