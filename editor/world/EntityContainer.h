#pragma once

#include "engine/entity/Entity.h"
#include "engine/entity/EntityRef.h"
#include "game/entities/MeshEntity.h"

#include <cstddef>
#include <map>
#include <string>

namespace trelis {

// A named collection of placed entities ("statics" or "things"), each held by one reference
// under its name. Names are unique within a container and ordered byte-wise, so every walk
// over a container (drawing updates, saving) goes by ascending name. The container is a
// parentless entity whose transform stays identity.
class EntityContainer : public Entity {
public:
    explicit EntityContainer(std::string name);

    const std::string& name() const { return name_; }

    // Takes a reference to the entity under its current name. A name already present keeps
    // the entity inserted first; returns whether the entity went in. The caller then sets the
    // entity's container.
    bool insertEntity(MeshEntity& entity);
    // Drops the entry of that name; returns how many were erased (0 or 1). The caller then
    // clears the entity's container.
    std::size_t removeEntity(const std::string& name);
    // The entity of exactly that name, or null.
    MeshEntity* findEntity(const std::string& name) const;
    // By ascending name.
    const std::map<std::string, EntityRef<MeshEntity>>& entries() const { return entries_; }

    // The container's own Entity update, then each entry by name: a dead entity is dropped
    // there and then, any other updated.
    void update() override;
    // Its own Entity activate, then each entry's by name.
    void activate() override;
    // Each entry's deactivate by name, then its own.
    void deactivate() override;

private:
    std::string name_;
    std::map<std::string, EntityRef<MeshEntity>> entries_;
};

} // namespace trelis
