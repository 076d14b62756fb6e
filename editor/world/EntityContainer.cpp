#include "editor/world/EntityContainer.h"

#include <algorithm>
#include <utility>

namespace trelis {

EntityContainer::EntityContainer(std::string name) : name_(std::move(name)) {}

bool EntityContainer::insertEntity(MeshEntity& entity) {
    if (!entries_.try_emplace(entity.name(), &entity).second) {
        return false;
    }
    inOrderKept_ = false;
    if (entity.changed()) {
        queue(entity);
    }
    return true;
}

std::size_t EntityContainer::removeEntity(const std::string& name) {
    const auto found = entries_.find(name);
    if (found == entries_.end()) {
        return 0;
    }
    MeshEntity& entity = *found->second;
    if (entity.updateQueued()) {
        std::erase(due_, &entity);
        entity.setUpdateQueued(false);
    }
    entries_.erase(found);
    inOrderKept_ = false;
    return 1;
}

const std::vector<MeshEntity*>& EntityContainer::inNameOrder() const {
    if (!inOrderKept_) {
        inOrder_.clear();
        inOrder_.reserve(entries_.size());
        for (const auto& [name, entity] : entries_) {
            inOrder_.push_back(entity.get());
        }
        inOrderKept_ = true;
    }
    return inOrder_;
}

MeshEntity* EntityContainer::findEntity(const std::string& name) const {
    const auto found = entries_.find(name);
    return found == entries_.end() ? nullptr : found->second.get();
}

void EntityContainer::entryChanged(Entity& entry) {
    if (auto* const entity = dynamic_cast<MeshEntity*>(&entry)) {
        queue(*entity);
    }
}

void EntityContainer::entryDestroyed(Entity& entry) {
    std::erase(due_, &entry);
}

void EntityContainer::queue(MeshEntity& entity) {
    if (!entity.updateQueued()) {
        entity.setUpdateQueued(true);
        due_.push_back(&entity);
    }
}

void EntityContainer::update() {
    Entity::update();
    std::vector<MeshEntity*>& due = updating_;
    due.swap(due_);
    for (MeshEntity* entity : due) {
        entity->setUpdateQueued(false);
    }
    // When much of the container is due, one walk over every entry in order beats sorting the
    // list.
    if (due.size() * 4 >= entries_.size()) {
        // A dead entry leaves the map (and the list must be made again) but no other does, so
        // the rest of the list stays good. Each entity is asked for from memory some entries
        // before its update, which then finds it there.
        const std::vector<MeshEntity*>& inOrder = inNameOrder();
        constexpr std::size_t ahead = 4;
        for (std::size_t i = 0; i < inOrder.size(); ++i) {
            if (i + ahead < inOrder.size()) {
                inOrder[i + ahead]->prefetch();
            }
            updateEntry(*inOrder[i]);
        }
    } else {
        std::sort(due.begin(), due.end(),
                  [](const MeshEntity* a, const MeshEntity* b) { return a->name() < b->name(); });
        for (MeshEntity* entity : due) {
            const auto entry = entries_.find(entity->name());
            if (entry != entries_.end() && entry->second.get() == entity) {
                updateEntry(*entity);
            }
        }
    }
    // Entries changed during these updates are in due_ again, for the next update.
    due.clear();
}

void EntityContainer::updateEntry(MeshEntity& entity) {
    if (entity.isDead()) {
        if (entity.container() == this) {
            entity.setContainer(nullptr);
        }
        inOrderKept_ = false;
        entries_.erase(entries_.find(entity.name()));
    } else if (entity.changed()) {
        entity.update();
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
