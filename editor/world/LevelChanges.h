#pragma once

#include "game/level/LevelRecords.h"
#include "platform/math/Matrix.h"

#include <array>
#include <cstdint>
#include <string>

namespace trelis {

class GameDefinitions;
class Level;
class MeshEntity;
class EntityContainer;
class RenderList;
class StaticEntity;
class ThingEntity;
struct TagSlot;

// Every change of a level goes through here, so the level's rules hold after each one: an entity
// is in its container exactly when its container() is set, under its current name; a slot's peer
// names it back; a thing stands on a static of the level. Statics, things and tags are named by
// their names, which stay their identities across changes. A change that returns false was
// refused and changed nothing.
class LevelChanges {
public:
    // The overlay list (the statics' tripods; without one no static can be added) and the link
    // counter (the stamp of a propagation pass) belong to the editor controller; all must
    // outlive this object.
    LevelChanges(Level& level, const GameDefinitions& definitions, RenderList* overlayList,
                 std::int32_t& linkCounter);

    Level& level() const { return level_; }
    const GameDefinitions& definitions() const { return definitions_; }

    // A new static of the class at the placement (statics have no parent, so local is world),
    // culling clockwise when flipCull. Refused for an unknown class or a taken name (or without
    // an overlay list). An
    // activation that fails (an effect that cannot be loaded) throws trelis::EDXError and leaves
    // nothing behind.
    // Returns the new static, or null when refused.
    [[nodiscard]] StaticEntity* addStatic(const std::string& name, const std::string& clazz,
                                          const math::Matrix& local, bool flipCull);
    // A new thing of the class standing on the static, local relative to the static's world.
    // Refused for an unknown class, a taken name or a missing static. Returns the new thing, or
    // null when refused.
    [[nodiscard]] ThingEntity* addThing(const std::string& name, const std::string& clazz,
                                        const std::string& staticName, const math::Matrix& local);
    // Unlinks every slot of the static, removes the things standing on it, then the static.
    [[nodiscard]] bool removeStatic(const std::string& name);
    [[nodiscard]] bool removeThing(const std::string& name);
    // Refused when the entity is missing, or the new name is empty, the same or taken in its
    // container. Its links and things stay with it.
    [[nodiscard]] bool renameStatic(const std::string& name, const std::string& newName);
    [[nodiscard]] bool renameThing(const std::string& name, const std::string& newName);

    // Joins tag2name of e2name onto tag1name of e1name with the record's flips (a component
    // above 0 is +1, any other -1), in a new propagation pass: the second static moves onto the
    // first's tag, and everything linked to it follows. Refused for a missing static or tag, a
    // link within one static, a slot already linked, or a second tag whose matrix cannot be
    // inverted.
    [[nodiscard]] bool link(const LinkRecord& link);
    // Joins the two slots with the record's flips without moving anything (a link whose
    // placements are restored on their own). Refused as link is.
    [[nodiscard]] bool connect(const LinkRecord& link);
    // Breaks the tag's link; nothing moves and the flips stay. Refused when it is free.
    [[nodiscard]] bool unlink(const std::string& staticName, const std::string& tagName);
    // Multiplies the tag's flips by (fx, fy, fz); when it is linked, its static is aligned
    // again onto the peer in a new pass and what is linked to it follows.
    [[nodiscard]] bool flip(const std::string& staticName, const std::string& tagName, float fx,
                            float fy, float fz);
    // Sets the tag's flips (each +1 or -1) without moving anything.
    [[nodiscard]] bool setFlips(const std::string& staticName, const std::string& tagName,
                                const std::array<float, 3>& flips);

    // Places the static and sets its culling (2 or 3); nothing linked to it follows.
    [[nodiscard]] bool placeStatic(const std::string& name, const math::Matrix& local,
                                   std::int32_t cullMode);
    // Puts the static back at a placement an edit step recorded: its local and culling, and
    // nothing linked to it follows. Its world and what derives from it (parts, geoms, slot
    // frames) come with the level's next update.
    void restorePlacement(StaticEntity& target, const math::Matrix& local, std::int32_t cullMode);
    // Places the static and, in a new pass, everything linked to it follows.
    [[nodiscard]] bool moveStatic(const std::string& name, const math::Matrix& local);
    // In the current pass, aligns onto the static every linked static not yet aligned in it,
    // and so on outwards.
    [[nodiscard]] bool propagateFrom(const std::string& name);
    // As propagateFrom, updating nothing: the statics aligned get their local and culling, and
    // their worlds and what derives from them come with the level's next update.
    [[nodiscard]] bool alignFrom(const std::string& name);
    // Advances the link counter as that many passes would, without aligning anything.
    void countPasses(std::int32_t passes) { linkCounter_ += passes; }
    // Places the thing relative to its static.
    [[nodiscard]] bool placeThing(const std::string& name, const math::Matrix& local);

    StaticEntity* findStatic(const std::string& name) const;
    ThingEntity* findThing(const std::string& name) const;
    // The slot of that tag on that static, or null.
    TagSlot* findTag(const std::string& staticName, const std::string& tagName) const;

private:
    // Activates the entity and puts it in the container; an activation that fails takes back
    // what it enabled, so the entity goes with its last reference.
    static void place(MeshEntity& entity, EntityContainer& container);
    // Deactivates the entity and takes it out of its container.
    static void takeOut(MeshEntity& entity);
    static bool rename(EntityContainer& container, const std::string& name,
                       const std::string& newName);
    // The two slots a link record names when they may be joined, else nulls: both free, on two
    // statics, the second tag's matrix one that can be inverted.
    std::array<TagSlot*, 2> joinable(const LinkRecord& link) const;

    Level& level_;
    const GameDefinitions& definitions_;
    RenderList* overlayList_;
    std::int32_t& linkCounter_;
};

} // namespace trelis
