/*
 * Tints a placed thing by whether its hover stamp equals the current frame number, leaving
 * everything else to the base class.
 */
#include "game/entities/ThingEntity.h"

#include "engine/records/FrameClock.h"
#include "game/collision/CollisionBits.h"
#include "game/entities/EntityTints.h"

namespace trelis {

ThingEntity::ThingEntity(std::string name, const MeshClass& thingClass, std::uint32_t collideBits,
                         RenderList& renderList)
    : MeshEntity(std::move(name), thingClass, collisionBits::thingCategory, collideBits, false,
                 renderList) {}

void ThingEntity::setHoverStamp(std::int32_t frame) {
    hoverStamp_ = frame;
    markChanged();
}

void ThingEntity::onUpdate() {
    const bool hovered = hoverStamp_ == FrameClock::instance().frameNumber;
    setVColor(hovered ? entityTint::hovered : entityTint::plain);
    // Without this mark a thing stamped at frame 40 could keep its hovered tint in frame 41.
    if (hovered) {
        markChanged();
    }
}

} // namespace trelis
