#include "editor/world/Level.h"

#include "game/entities/ThingEntity.h"
#include "renderer/RenderList.h"

#include <algorithm>

#include <memory>

namespace trelis {

Level::Level()
    : statics_(new EntityContainer("statics")), things_(new EntityContainer("things")),
      drawingGroup_(new EntityGroup),
      staticsRenderList_(drawingGroup_->addComponent(std::make_unique<RenderList>(0))),
      thingsRenderList_(drawingGroup_->addComponent(std::make_unique<RenderList>(0))) {
    statics_->activate();
    things_->activate();
    drawingGroup_->activate();
}

Level::~Level() {
    drawingGroup_->deactivate();
    things_->deactivate();
    statics_->deactivate();
    // Entities leave the render lists as they go, so the lists go last.
    things_.reset();
    statics_.reset();
    drawingGroup_.reset();
}

EntityRef<StaticEntity> Level::findStatic(const std::string& name) const {
    return EntityRef<StaticEntity>(dynamic_cast<StaticEntity*>(statics_->findEntity(name)));
}

bool Level::reportsLinkFrom(const TagSlot& slot) const {
    if (!slot.peer)
        return false;
    // The walk by name meets this side first when the peer's static comes later by name, or
    // is this static with the peer slot later in it (or the slot itself), or is no static of
    // the walk at all.
    const StaticEntity* const peer = slot.peer->owner;
    if (peer->isDead())
        return false;
    if (peer == slot.owner)
        return &slot <= slot.peer;
    return peer->container() != statics_.get() || slot.owner->name() < peer->name();
}

void Level::forEachLink(const LinkVisitor& visitor) const {
    for (const auto& [name, entity] : statics_->entries()) {
        const auto* s = dynamic_cast<const StaticEntity*>(entity.get());
        if (!s || s->isDead()) {
            continue;
        }
        for (const TagSlot& slot : s->tagSlots()) {
            if (reportsLinkFrom(slot)) {
                visitor(s->name(), slot.peer->owner->name(), slot.tag->name, slot.peer->tag->name,
                        slot.flips, slot.peer->flips);
            }
        }
    }
}

std::vector<std::string> Level::thingNamesOn(const Entity& base) const {
    // Things are the only entities attached to statics; one taken out of the level may still
    // be attached to its static while something holds it.
    std::vector<std::string> names;
    for (const Entity* attached : base.attached()) {
        const auto* thing = dynamic_cast<const ThingEntity*>(attached);
        if (thing && thing->container() == things_.get())
            names.push_back(thing->name());
    }
    std::sort(names.begin(), names.end());
    return names;
}

void Level::update() {
    drawingGroup_->update();
    statics_->update();
    things_->update();
}

} // namespace trelis
