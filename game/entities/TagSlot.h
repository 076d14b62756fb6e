#pragma once

#include "game/defs/ClassTag.h"
#include "game/entities/EntityTints.h"
#include "platform/math/Matrix.h"
#include "platform/math/Vector4.h"

#include <array>
#include <cstdint>

namespace trelis {

class StaticEntity;

// One joint point of a placed static: the class tag it stands for, its frame in the world
// (recomputed every frame), the slot of another static it is linked to and the link's
// per-axis flips on this side. Links are symmetric: a.peer == &b exactly when b.peer == &a.
// Slots live inside their static's tagSlots and never move while the static lives.
struct TagSlot {
    explicit TagSlot(const ClassTag& classTag) : tag(&classTag) {}

    // Not owned; the class outlives every static of it.
    const ClassTag* tag;
    math::Matrix world;
    TagSlot* peer = nullptr;
    // Each +1 or -1 (x, y, z).
    std::array<float, 3> flips{1.0f, 1.0f, 1.0f};
    StaticEntity* owner = nullptr;
    // Frame number at which the slot was last hovered or held as the link-begin tag.
    std::int32_t hoverStamp = -1;
    // Visit mark of link propagation.
    std::int32_t linkStamp = -1;
    // Tripod tint (r, g, b, a in 0..1), rewritten every frame.
    math::Vector4 color = entityTint::initial;
};

} // namespace trelis
