#pragma once

#include "game/entities/MeshEntity.h"

#include <cstdint>
#include <string>

namespace trelis {

// A movable object resting on a static: a mesh entity of a thing class (category bits 2, not
// flipped). The level world attaches it to its static, so its local transform is relative to
// the static's world transform and it moves with it.
class ThingEntity : public MeshEntity {
public:
    // renderList must outlive the thing.
    ThingEntity(std::string name, const MeshClass& thingClass, std::uint32_t collideBits,
                RenderList& renderList);

    // Frame number at which the editor last marked the thing as picked.
    // Marks the thing changed.
    std::int32_t hoverStamp() const { return hoverStamp_; }
    void setHoverStamp(std::int32_t frame);

protected:
    // The tint of this frame; the hovered tint marks the thing changed again, so the next
    // frame's update takes it back.
    void onUpdate() override;

private:
    std::int32_t hoverStamp_ = -1;
};

} // namespace trelis
