/*
 * Spreads changes down a tree of attached entities one level per update. Setters only mark the
 * entity; its update recomputes the world transform and marks the entities attached to it, which
 * recompute in their own updates. One updated before its parent moves is marked again and needs a
 * further update.
 */
#include "engine/entity/Entity.h"

namespace trelis {

Entity::~Entity() {
    if (updateQueued_ && container_) {
        container_->entryDestroyed(*this);
    }
    if (attachedTo_) {
        attachedTo_->attached_.remove(this);
    }
    // The link is cleared directly, because setAttachedTo would remove the child from the list
    // being walked.
    for (Entity* child : attached_) {
        child->attachedTo_ = nullptr;
        child->markChanged();
    }
    // A vector destroys its elements back to front; components go in list order.
    for (auto& component : components_) {
        component.reset();
    }
}

void Entity::prefetch() const {
    const char* const bytes = reinterpret_cast<const char*>(this);
    for (std::size_t line = 0; line < sizeof(Entity); line += 64) {
        __builtin_prefetch(bytes + line);
    }
}

void Entity::update() {
    // The components are objects of their own: asked for together, they arrive together.
    for (const auto& component : components_) {
        __builtin_prefetch(component.get());
    }
    // Cleared before the work, so a mark made by a component or onUpdate is kept and announced for
    // another update.
    changed_ = false;
    const math::Matrix world =
        attachedTo_ ? math::matrixMultiply(local_, attachedTo_->world_) : local_;
    if (world != world_) {
        world_ = world;
        for (Entity* child : attached_) {
            child->markChanged();
        }
    }
    if (active_) {
        for (auto& component : components_) {
            component->update();
        }
    }
    onUpdate();
}

void Entity::activate() {
    if (active_) {
        return;
    }
    active_ = true;
    for (auto& component : components_) {
        component->enable();
    }
    markChanged();
    onActivate();
}

void Entity::deactivate() {
    // The hook runs while the components are still enabled and isActive is still true.
    onDeactivate();
    for (auto& component : components_) {
        component->disable();
    }
    active_ = false;
}

void Entity::setLocal(const math::Matrix& local) {
    local_ = local;
    markChanged();
}

void Entity::setContainer(Entity* container) {
    container_ = container;
    // A mark made without a container was announced to nobody, and markChanged returns early while
    // it stands, so it is passed on here.
    if (changed_ && container_) {
        container_->entryChanged(*this);
    }
}

void Entity::setAttachedTo(Entity* parent) {
    if (parent == attachedTo_) {
        return;
    }
    if (attachedTo_) {
        attachedTo_->attached_.remove(this);
    }
    attachedTo_ = parent;
    if (attachedTo_) {
        attachedTo_->attached_.add(this);
    }
    markChanged();
}

void Entity::setDead(bool dead) {
    dead_ = dead;
    markChanged();
}

void Entity::markChanged() {
    if (changed_) {
        return;
    }
    changed_ = true;
    if (container_) {
        container_->entryChanged(*this);
    }
}

void Entity::release() {
    if (--refCount_ == 0) {
        delete this;
    }
}

} // namespace trelis
