#include "editor/world/EntityContainer.h"

#include <utility>

namespace trelis {

EntityContainer::EntityContainer(std::string name) : name_(std::move(name)) {}

bool EntityContainer::insertEntity(MeshEntity& entity) {
    return entries_.try_emplace(entity.name(), &entity).second;
}

std::size_t EntityContainer::removeEntity(const std::string& name) {
    return entries_.erase(name);
}

MeshEntity* EntityContainer::findEntity(const std::string& name) const {
    const auto found = entries_.find(name);
    return found == entries_.end() ? nullptr : found->second.get();
}

void EntityContainer::update() {
    Entity::update();
    for (auto entry = entries_.begin(); entry != entries_.end();) {
        MeshEntity& entity = *entry->second;
        if (entity.isDead()) {
            if (entity.container() == this) {
                entity.setContainer(nullptr);
            }
            entry = entries_.erase(entry);
        } else {
            entity.update();
            ++entry;
        }
    }
}

void EntityContainer::activate() {
    Entity::activate();
    for (const auto& [name, entity] : entries_) {
        entity->activate();
    }
}

void EntityContainer::deactivate() {
    for (const auto& [name, entity] : entries_) {
        entity->deactivate();
    }
    Entity::deactivate();
}

} // namespace trelis
