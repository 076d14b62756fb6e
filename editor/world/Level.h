#pragma once

#include "editor/world/EntityContainer.h"
#include "editor/world/EntityGroup.h"
#include "engine/entity/EntityRef.h"
#include "game/entities/StaticEntity.h"
#include "game/level/LevelRecords.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace trelis {

class RenderList;

// One level in memory: the container "statics" of every StaticEntity, the container "things"
// of every ThingEntity, and the drawing group whose two render lists (priority 0) the statics'
// and the things' parts join. The level is active from birth; entities go in and out of it
// through LevelChanges, which activates and deactivates them.
class Level {
public:
    // The visitor of forEachLink: the two statics' names, their tag names and their flips.
    using LinkVisitor =
        std::function<void(const std::string& staticA, const std::string& staticB,
                           const std::string& tagA, const std::string& tagB,
                           const std::array<float, 3>& flipsA, const std::array<float, 3>& flipsB)>;

    // Builds the containers and the drawing group, then activates statics, things and the
    // drawing group, in this order.
    Level();
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;
    // Deactivates the drawing group, things and statics, in this order, then drops the
    // entities (things first) and last the render lists they were drawn through.
    ~Level();

    EntityContainer& statics() { return *statics_; }
    const EntityContainer& statics() const { return *statics_; }
    EntityContainer& things() { return *things_; }
    const EntityContainer& things() const { return *things_; }
    EntityGroup& drawingGroup() { return *drawingGroup_; }
    RenderList& staticsRenderList() const { return *staticsRenderList_; }
    RenderList& thingsRenderList() const { return *thingsRenderList_; }

    // The records of the level's file that could not be built, as they were read: nothing
    // changes them, and captureLevel writes them back each in its place in the name order.
    LevelRecords& unbuilt() { return unbuilt_; }
    const LevelRecords& unbuilt() const { return unbuilt_; }

    // The names of the things of the level standing on the static, in name order.
    std::vector<std::string> thingNamesOn(const Entity& base) const;
    // How many times a static left the level or took another name: a static found by name
    // while the count had some value is still in the level under that name, at the same
    // address, as long as the count keeps it.
    std::uint64_t lostStatics() const { return lostStatics_; }
    void countLostStatic() { ++lostStatics_; }

    // The static of exactly that name, or none.
    EntityRef<StaticEntity> findStatic(const std::string& name) const;

    // Reports every link once: statics by name, within a static its slots in order, each link
    // from the side met first (so the side whose static comes first by name). Links of a static
    // marked dead are left out: the next update drops it.
    void forEachLink(const LinkVisitor& visitor) const;
    // Whether forEachLink reports the link of this slot of a live static of the level from
    // this side (false for a slot without a link).
    bool reportsLinkFrom(const TagSlot& slot) const;

    // The frame's update: the drawing group, then the statics, then the things, so that each
    // thing follows its static's new place.
    void update();

private:
    EntityRef<EntityContainer> statics_;
    EntityRef<EntityContainer> things_;
    EntityRef<EntityGroup> drawingGroup_;
    RenderList* staticsRenderList_;
    RenderList* thingsRenderList_;
    LevelRecords unbuilt_;
    std::uint64_t lostStatics_ = 0;
};

} // namespace trelis
