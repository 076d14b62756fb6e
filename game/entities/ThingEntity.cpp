#include "game/entities/ThingEntity.h"

#include "engine/records/FrameClock.h"
#include "game/collision/CollisionBits.h"
#include "game/entities/EntityTints.h"

namespace trelis {

ThingEntity::ThingEntity(std::string name, const MeshClass& thingClass, std::uint32_t collideBits,
                         RenderList& renderList)
    : MeshEntity(std::move(name), thingClass, collisionBits::thingCategory, collideBits, false,
                 renderList) {}

void ThingEntity::onUpdate() {
    setVColor(hoverStamp_ == FrameClock::instance().frameNumber ? entityTint::hovered
                                                                : entityTint::plain);
}

} // namespace trelis
