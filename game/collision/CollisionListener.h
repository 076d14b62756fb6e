#pragma once

namespace trelis {

class GeomHandle;

// Told by the collision step about every pair whose bounding boxes overlap and whose
// category and collide bits meet; it computes contacts itself (dCollide) when it needs them.
class CollisionListener {
public:
    virtual ~CollisionListener() = default;
    // self: the handle this listener listens on; other: the handle it may touch.
    virtual void onContact(GeomHandle& self, GeomHandle& other) = 0;
};

} // namespace trelis
