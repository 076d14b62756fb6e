#pragma once

#include "engine/entity/Entity.h"
#include "engine/entity/EntityRef.h"
#include "game/entities/MeshEntity.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace trelis {

// A named collection of placed entities ("statics" or "things"), each held by one reference
// under its name. Names are unique within a container and ordered byte-wise, so every walk
// over a container (drawing updates, saving) goes by ascending name. The container is a
// parentless entity whose transform stays identity. It keeps the entries marked changed since
// its last update (Entity::markChanged), and its update reaches only those.
class EntityContainer : public Entity {
public:
    explicit EntityContainer(std::string name);

    const std::string& name() const { return name_; }

    // Takes a reference to the entity under its current name. A name already present keeps
    // the entity inserted first; returns whether the entity went in. The caller then sets the
    // entity's container. A changed entity is due at the next update.
    bool insertEntity(MeshEntity& entity);
    // Drops the entry of that name (and its place among the changed ones); returns how many
    // were erased (0 or 1). The caller then clears the entity's container.
    std::size_t removeEntity(const std::string& name);
    // The entity of exactly that name, or null.
    MeshEntity* findEntity(const std::string& name) const;
    // By ascending name.
    const std::map<std::string, EntityRef<MeshEntity>>& entries() const { return entries_; }
    // The entries' entities by ascending name, dead ones too: a walk down this list waits on
    // memory far less than one through the map's nodes. Made again when asked for after
    // entries came or went; calls that may do so must not run beside each other.
    const std::vector<MeshEntity*>& inNameOrder() const;

    // The container's own Entity update, then each entry marked changed since the last update,
    // by name: a dead entity is dropped there and then, any other updated. What these updates
    // mark changed again is due at the next update.
    void update() override;
    // Its own Entity activate, then each entry's by name.
    void activate() override;
    // Each entry's deactivate by name, then its own.
    void deactivate() override;

protected:
    void entryChanged(Entity& entry) override;
    void entryDestroyed(Entity& entry) override;

private:
    void queue(MeshEntity& entity);
    // Drops a dead entry from the map; others are updated when changed.
    void updateEntry(MeshEntity& entity);

    std::string name_;
    // Entries marked changed since the last update, each once (updateQueued). Declared before
    // the entries, which leave it as they are destroyed.
    std::vector<MeshEntity*> due_;
    // The list the running update walks; kept to save allocations.
    std::vector<MeshEntity*> updating_;
    // What inNameOrder gives, while inOrderKept_.
    mutable std::vector<MeshEntity*> inOrder_;
    mutable bool inOrderKept_ = false;
    std::map<std::string, EntityRef<MeshEntity>> entries_;
};

} // namespace trelis
