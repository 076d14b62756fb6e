/*
 * Gives a placed static its tag slots, each with a tripod and a pick sphere, and recolours and
 * repositions them on update. The constructor appends the two components of each slot in turn
 * behind those of the base, and later lookups rest on that order alone. The tripods hold pointers
 * to their slot's color and world, so onUpdate only has to write the slots. Hover stamps are frame
 * numbers compared with the FrameClock, so a highlight lapses once the frame number moves on.
 */
#include "game/entities/StaticEntity.h"

#include "engine/records/FrameClock.h"
#include "game/collision/CollisionBits.h"
#include "game/collision/CreateTagSphere.h"
#include "game/collision/GeomComponent.h"
#include "game/defs/StaticClass.h"
#include "game/entities/DrawingResources.h"
#include "game/entities/EntityTints.h"
#include "platform/gpu/RenderStates.h"
#include "renderer/EffectParameterNames.h"
#include "renderer/MeshRenderComponent.h"
#include "renderer/RenderList.h"

#include <algorithm>

namespace trelis {

namespace {

math::Vector4 slotTint(const TagSlot& slot, bool hovered) {
    if (slot.peer) {
        return hovered ? entityTint::linkedSlotHovered : entityTint::linkedSlot;
    }
    return hovered ? entityTint::freeSlotHovered : entityTint::freeSlot;
}

} // namespace

StaticEntity::StaticEntity(std::string name, const StaticClass& staticClass,
                           RenderList& overlayList, std::uint32_t collideBits,
                           RenderList& renderList)
    : MeshEntity(std::move(name), staticClass, collisionBits::staticCategory, collideBits, false,
                 renderList),
      overlayList_(&overlayList),
      firstTagComponent_(static_cast<std::uint32_t>(components().size())) {
    // Never grown past this: tripods and spheres point into the slots.
    tagSlots_.reserve(staticClass.tags().size());
    // A constructor that throws never reaches ~StaticEntity, while the base still destroys the
    // components, so the overlay list must drop its tripods here.
    try {
        for (const auto& [tagName, tag] : staticClass.tags()) {
            TagSlot& slot = tagSlots_.emplace_back(tag);
            slot.owner = this;

            auto tripod = std::make_unique<MeshRenderComponent>(meshOrNothing("tripod.x"), 0,
                                                                "textured.fx", 0, &slot.world);
            tripod->params().addTexture(effectParameter::tBase, textureOrNothing("rgb.png"));
            tripod->params().addPointer(effectParameter::vColor, sizeof(slot.color), &slot.color);
            tripod->params().addValue(effectParameter::dwCull, gpu::D3DCULL_NONE);
            MeshRenderComponent* const added = addComponent(std::move(tripod));
            // The tripod is a component before it is listed, so leaveOverlayList finds it even if
            // the sphere then fails.
            overlayList_->addMember(added);
            addComponent(createTagSphere(world(), tag.matrix, &slot));
        }
    } catch (...) {
        leaveOverlayList();
        throw;
    }
}

StaticEntity::~StaticEntity() {
    leaveOverlayList();
    for (TagSlot& slot : tagSlots_) {
        // The peer would otherwise point into slots about to be freed; marking its owner lets the
        // next update show the free tint.
        if (slot.peer) {
            slot.peer->peer = nullptr;
            slot.peer->owner->markChanged();
        }
    }
}

void StaticEntity::setHoverStamp(std::int32_t frame) {
    hoverStamp_ = frame;
    markChanged();
}

void StaticEntity::setTagHoverStamp(std::int32_t frame) {
    tagHoverStamp_ = frame;
    markChanged();
}

// The cast holds because the constructor accepts only a StaticClass and passes it to the base.
const StaticClass& StaticEntity::staticClass() const {
    return static_cast<const StaticClass&>(meshClass());
}

TagSlot* StaticEntity::findTagSlot(const std::string& tagName) {
    for (TagSlot& slot : tagSlots_) {
        if (slot.tag->name == tagName) {
            return &slot;
        }
    }
    return nullptr;
}

void StaticEntity::onUpdate() {
    const std::int32_t frame = FrameClock::instance().frameNumber;
    // With a stamp of 40, frame 40 tints and marks the static again; frame 41 finds no match,
    // restores the plain tint and sets no new mark.
    bool stamped = true;
    // The static's own stamp wins when both are of this frame.
    if (hoverStamp_ == frame) {
        setVColor(entityTint::hovered);
    } else if (tagHoverStamp_ == frame) {
        setVColor(entityTint::tagHovered);
    } else {
        setVColor(entityTint::plain);
        stamped = false;
    }
    for (TagSlot& slot : tagSlots_) {
        const bool hovered = slot.hoverStamp == frame;
        stamped = stamped || hovered;
        const float scale = hovered ? entityTint::hoveredTripodScale : entityTint::tripodScale;
        slot.color = slotTint(slot, hovered);
        // Computed afresh each time, so the scaling below never accumulates.
        slot.world = math::matrixMultiply(slot.tag->matrix, world());
        // The axes grow to the tripod's size; the position row stays.
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                slot.world(row, column) *= scale;
            }
        }
    }
    if (stamped) {
        markChanged();
    }
}

// With firstTagComponent_ 3, slot 2 has its tripod at 7 and its sphere at 8. The casts are
// unchecked.
MeshRenderComponent* StaticEntity::tripod(std::size_t slot) const {
    return static_cast<MeshRenderComponent*>(components()[firstTagComponent_ + 2 * slot].get());
}

GeomComponent* StaticEntity::tagSphere(std::size_t slot) const {
    return static_cast<GeomComponent*>(components()[firstTagComponent_ + 2 * slot + 1].get());
}

std::vector<MeshRenderComponent*> StaticEntity::tripods() const {
    std::vector<MeshRenderComponent*> tripods;
    for (std::size_t i = 0; i < tagSlots_.size(); ++i) {
        tripods.push_back(tripod(i));
    }
    return tripods;
}

std::vector<GeomComponent*> StaticEntity::tagSpheres() const {
    std::vector<GeomComponent*> spheres;
    for (std::size_t i = 0; i < tagSlots_.size(); ++i) {
        spheres.push_back(tagSphere(i));
    }
    return spheres;
}

void StaticEntity::leaveOverlayList() {
    // Also after a failed construction: only the tripods made so far.
    const std::size_t end =
        std::min(components().size(), firstTagComponent_ + 2 * tagSlots_.size());
    // If the third tripod cannot be made with firstTagComponent_ 3, there are 7 components but 3
    // slots: end is min(7, 9), and 3 and 5 are removed.
    for (std::size_t at = firstTagComponent_; at < end; at += 2) {
        overlayList_->removeMember(static_cast<MeshRenderComponent*>(components()[at].get()));
    }
}

} // namespace trelis
