#pragma once

#include "engine/entity/Component.h"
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
class Entity {
public:
    Entity() = default;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    // Destroys the components in list order.
    virtual ~Entity();

    // world = local x attachedTo's world (or local); then, if active, every component's
    // update in list order; then onUpdate.
    virtual void update();
    // When inactive: set active, enable every component in list order, then onActivate.
    virtual void activate();
    // onDeactivate, disable every component in list order, clear active. Runs also when
    // already inactive.
    virtual void deactivate();

    void addRef() { ++refCount_; }
    // Drops one reference; deletes the entity when none is left.
    void release();
    std::int32_t refCount() const { return refCount_; }

    const math::Matrix& local() const { return local_; }
    void setLocal(const math::Matrix& local) { local_ = local; }
    // Stays at the same address for the entity's life: geoms and render parameters follow it
    // by pointer.
    const math::Matrix& world() const { return world_; }

    // The entity container holding this entity (kept by the level world); not owned.
    Entity* container() const { return container_; }
    void setContainer(Entity* container) { container_ = container; }
    // The parent whose world transform local is relative to; not owned.
    Entity* attachedTo() const { return attachedTo_; }
    void setAttachedTo(Entity* parent) { attachedTo_ = parent; }

    bool isActive() const { return active_; }
    // A dead entity is dropped by its container at the container's next update.
    bool isDead() const { return dead_; }
    void setDead(bool dead) { dead_ = dead; }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Appends a component; the entity owns it from now on.
    template <class T> T* addComponent(std::unique_ptr<T> component) {
        T* added = component.get();
        components_.push_back(std::move(component));
        return added;
    }

protected:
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
    bool active_ = false;
    bool dead_ = false;
};

} // namespace trelis
