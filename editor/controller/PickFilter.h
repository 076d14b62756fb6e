#pragma once

#include "game/collision/CollisionListener.h"
#include "platform/math/Vector3.h"

#include <cstdint>

namespace trelis {

// Keeps the nearest geom of one category that the pick ray touched since the last reset:
// its owner, the contact point and normal and the distance from the ray's start.
class PickFilter : public CollisionListener {
public:
    static constexpr float noDepth = 1000000.0f;

    // mask: the category bits of the geoms this filter takes (statics, things or tags).
    explicit PickFilter(std::uint32_t mask) : mask_(mask) {}

    // When enabled and other's category meets the mask: the ray's contact with other, kept
    // when strictly nearer than the best so far (of equal distances the first one stays).
    void onContact(GeomHandle& ray, GeomHandle& other) override;

    // Forgets the hit and its depth; the contact point and normal keep their last values.
    void reset();

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    std::uint32_t mask() const { return mask_; }

    // The owner of the nearest geom found (an entity or a tag slot), or null.
    void* hit() const { return hit_; }
    float bestDepth() const { return bestDepth_; }
    const math::Vector3& contactPoint() const { return contactPoint_; }
    const math::Vector3& contactNormal() const { return contactNormal_; }

private:
    std::uint32_t mask_;
    bool enabled_ = false;
    math::Vector3 contactPoint_;
    math::Vector3 contactNormal_;
    float bestDepth_ = noDepth;
    void* hit_ = nullptr;
};

} // namespace trelis
