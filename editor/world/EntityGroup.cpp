/*
 * Passes update, activation and deactivation on to a list of children, and sheds the dead ones
 * during update.
 */
#include "editor/world/EntityGroup.h"

#include <utility>

namespace trelis {

void EntityGroup::update() {
    Entity::update();
    std::size_t i = 0;
    while (i < children_.size()) {
        if (children_[i]->isDead()) {
            // Released once the list is consistent again: it may hold the last reference.
            EntityRef<Entity> dropped = std::move(children_[i]);
            if (i + 1 < children_.size()) {
                children_[i] = std::move(children_.back());
            }
            // The index stays put, so the child moved in is looked at next: A, B, C with A dead
            // becomes C, B, and C is updated first.
            children_.pop_back();
        } else {
            children_[i]->update();
            ++i;
        }
    }
}

void EntityGroup::activate() {
    Entity::activate();
    // An activation must not add children to this group, as growing the list would invalidate the
    // loop.
    for (const auto& child : children_) {
        child->activate();
    }
}

void EntityGroup::deactivate() {
    for (const auto& child : children_) {
        child->deactivate();
    }
    Entity::deactivate();
}

void EntityGroup::addChild(Entity& child) {
    children_.emplace_back(&child);
}

} // namespace trelis
