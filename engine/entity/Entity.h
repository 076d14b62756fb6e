#pragma once

#include "engine/entity/Component.h"
#include "engine/entity/FewPointers.h"
#include "platform/math/Matrix.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace trelis {

// Scene node: a local transform relative to the entity it is attached to (or to the world),
// the world transform derived from it on update, and the components it owns and drives.
// Reference counted: the holder whose release drops the count to 0 deletes the entity, so
// entities are made with new (EntityRef holds a reference for its lifetime).
//
// An entity is marked changed when something its update derives from changes: its local
// transform, its parent or the parent's world transform, its activation or dead flag, or what
// a derived class reads in onUpdate (it calls markChanged). The first mark after an update
// tells the entity's container (entryChanged), so a container updates only what changed.
class Entity {
public:
    Entity() = default;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    // Destroys the components in list order.
    virtual ~Entity();

    // Clears the changed mark; world = local x attachedTo's world (or local), marking the
    // entities attached to this one changed when that moved it; then, if active, every
    // component's update in list order; then onUpdate.
    virtual void update();
    // When inactive: set active, enable every component in list order, mark changed, then
    // onActivate.
    virtual void activate();
    // onDeactivate, disable every component in list order, clear active. Runs also when
    // already inactive.
    virtual void deactivate();

    void addRef() { ++refCount_; }
    // Drops one reference; deletes the entity when none is left.
    void release();
    std::int32_t refCount() const { return refCount_; }

    const math::Matrix& local() const { return local_; }
    // Marks the entity changed.
    void setLocal(const math::Matrix& local);
    // Stays at the same address for the entity's life: geoms and render parameters follow it
    // by pointer.
    const math::Matrix& world() const { return world_; }

    // The entity container holding this entity (kept by the level world); not owned.
    Entity* container() const { return container_; }
    // A changed entity is announced to its new container at once.
    void setContainer(Entity* container);
    // The parent whose world transform local is relative to; not owned. A parent destroyed
    // first leaves its attached entities without one.
    Entity* attachedTo() const { return attachedTo_; }
    // Marks the entity changed.
    void setAttachedTo(Entity* parent);
    // The entities attached to this one, in the order they were attached; not owned.
    const FewPointers<Entity>& attached() const { return attached_; }

    bool isActive() const { return active_; }
    // A dead entity is dropped by its container at the container's next update.
    bool isDead() const { return dead_; }
    // Marks the entity changed, so its container reaches it.
    void setDead(bool dead);

    // Whether the entity changed since its last update; a new entity has.
    bool changed() const { return changed_; }
    // Marks the entity changed; the first mark since its last update is passed to the
    // container's entryChanged.
    void markChanged();
    // Kept by the container that holds the entity in its list of entries to update.
    bool updateQueued() const { return updateQueued_; }
    void setUpdateQueued(bool queued) { updateQueued_ = queued; }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Asks the memory for the entity, for a walk that updates many entities and gets to this
    // one soon.
    void prefetch() const;

    // Appends a component; the entity owns it from now on.
    template <class T> T* addComponent(std::unique_ptr<T> component) {
        T* added = component.get();
        components_.push_back(std::move(component));
        return added;
    }

protected:
    // Told by an entity whose container this is, at its first mark since its last update.
    virtual void entryChanged(Entity&) {}
    // Told by an entity whose container this is when it is destroyed while queued there.
    virtual void entryDestroyed(Entity&) {}
    virtual void onUpdate() {}
    virtual void onActivate() {}
    virtual void onDeactivate() {}

private:
    std::int32_t refCount_ = 0;
    math::Matrix local_;
    math::Matrix world_;
    std::vector<std::unique_ptr<Component>> components_;
    Entity* container_ = nullptr;
    Entity* attachedTo_ = nullptr;
    // The entities whose attachedTo is this one.
    FewPointers<Entity> attached_;
    bool active_ = false;
    bool dead_ = false;
    bool changed_ = true;
    bool updateQueued_ = false;
};

} // namespace trelis
