#include "engine/entity/Entity.h"

namespace trelis {

Entity::~Entity() {
    // A vector destroys its elements back to front; components go in list order.
    for (auto& component : components_) {
        component.reset();
    }
}

void Entity::update() {
    world_ = attachedTo_ ? math::matrixMultiply(local_, attachedTo_->world_) : local_;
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
    onActivate();
}

void Entity::deactivate() {
    onDeactivate();
    for (auto& component : components_) {
        component->disable();
    }
    active_ = false;
}

void Entity::release() {
    if (--refCount_ == 0) {
        delete this;
    }
}

} // namespace trelis
