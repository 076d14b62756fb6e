#pragma once

#include "game/entities/MeshEntity.h"
#include "game/entities/TagSlot.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace trelis {

class GeomComponent;
class StaticClass;

// A placed piece of scenery: a mesh entity of a static class (category bits 1, not flipped
// at first) with one tag slot per class tag, in ascending tag-name order. Each slot has a
// tripod ("tripod.x" with "textured.fx" and "rgb.png", no culling) in the overlay list and a
// pick sphere (radius 2 at the tag, in the collision context's space, owner the slot).
class StaticEntity : public MeshEntity {
public:
    // overlayList (the editor's overlay group's list, for the tripods) and renderList must
    // outlive the static.
    StaticEntity(std::string name, const StaticClass& staticClass, RenderList& overlayList,
                 std::uint32_t collideBits, RenderList& renderList);
    // Takes the tripods out of the overlay list and unlinks every linked slot's peer (the
    // other static keeps its slot, free).
    ~StaticEntity() override;

    const StaticClass& staticClass() const;

    // Fixed in number and place for the static's life: tripods and spheres point into it.
    std::span<TagSlot> tagSlots() { return tagSlots_; }
    std::span<const TagSlot> tagSlots() const { return tagSlots_; }
    // The first slot whose tag is named exactly so, or null.
    TagSlot* findTagSlot(const std::string& tagName);

    // Slot i's tripod and pick sphere.
    std::vector<MeshRenderComponent*> tripods() const;
    std::vector<GeomComponent*> tagSpheres() const;
    RenderList& overlayList() const { return *overlayList_; }

    // Frame number at which the editor last marked the static as picked.
    // Each stamp setter marks the static changed; so must whoever changes a slot's hover stamp
    // or peer without one.
    std::int32_t hoverStamp() const { return hoverStamp_; }
    void setHoverStamp(std::int32_t frame);
    // Frame number at which one of its tags was last hovered or held the link-begin tag.
    std::int32_t tagHoverStamp() const { return tagHoverStamp_; }
    void setTagHoverStamp(std::int32_t frame);

protected:
    // The tint of this frame, then each slot's tint and world frame (the tag's matrix x the
    // static's world, its axes scaled to the tripod's size). A tint taken from a stamp of this
    // frame marks the static changed again, so the next frame's update takes it back.
    void onUpdate() override;

private:
    // Removes every occurrence of each tripod from the overlay list.
    void leaveOverlayList();

    // Slot i's tripod and sphere are the components at firstTagComponent_ + 2i and the one
    // after; a list of pointers to them would cost more than the tag slots.
    MeshRenderComponent* tripod(std::size_t slot) const;
    GeomComponent* tagSphere(std::size_t slot) const;

    std::vector<TagSlot> tagSlots_;
    RenderList* overlayList_;
    std::uint32_t firstTagComponent_;
    std::int32_t hoverStamp_ = -1;
    std::int32_t tagHoverStamp_ = -1;
};

} // namespace trelis
