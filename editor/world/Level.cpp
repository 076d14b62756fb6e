#include "editor/world/Level.h"

#include "renderer/RenderList.h"

#include <memory>
#include <unordered_set>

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

void Level::forEachLink(const LinkVisitor& visitor) const {
    std::unordered_set<const TagSlot*> visited;
    for (const auto& [name, entity] : statics_->entries()) {
        const auto* s = dynamic_cast<const StaticEntity*>(entity.get());
        if (!s) {
            continue;
        }
        for (const TagSlot& slot : s->tagSlots()) {
            if (!visited.insert(&slot).second) {
                continue;
            }
            if (slot.peer) {
                visited.insert(slot.peer);
                visitor(s->name(), slot.peer->owner->name(), slot.tag->name, slot.peer->tag->name,
                        slot.flips, slot.peer->flips);
            }
        }
    }
}

void Level::update() {
    drawingGroup_->update();
    statics_->update();
    things_->update();
}

} // namespace trelis
