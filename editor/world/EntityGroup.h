#pragma once

#include "engine/entity/Entity.h"
#include "engine/entity/EntityRef.h"

#include <vector>

namespace trelis {

// An entity that also drives an ordered list of child entities, holding a reference to each.
// Its update updates itself, then its children in list order, dropping dead ones on the way.
class EntityGroup : public Entity {
public:
    // The Entity update, then each child in list order. A dead child is taken out right there:
    // the last child moves into its place (and is updated in turn) and the reference is dropped.
    void update() override;
    // The Entity activate, then each child's.
    void activate() override;
    // Each child's deactivate, then the Entity deactivate.
    void deactivate() override;

    void addChild(Entity& child);
    const std::vector<EntityRef<Entity>>& children() const { return children_; }

private:
    std::vector<EntityRef<Entity>> children_;
};

} // namespace trelis
