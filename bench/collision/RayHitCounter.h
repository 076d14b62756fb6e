#pragma once

#include "game/collision/CollisionListener.h"
#include "game/collision/GeomHandle.h"

#include <ode/collision.h>

namespace trelis::bench {

// What one collision pass told the pick ray: how many geoms it was paired with and how many
// of them it really touches. Does per pair what a pick filter does: one closest-hit dCollide.
class RayHitCounter : public CollisionListener {
public:
    struct Counts {
        int pairs = 0;
        int hits = 0;
        friend bool operator==(const Counts&, const Counts&) = default;
    };

    void onContact(GeomHandle& self, GeomHandle& other) override {
        ++counts_.pairs;
        dContactGeom contact;
        if (dCollide(self.geom(), other.geom(), 1, &contact, sizeof(dContactGeom)) >= 1) {
            ++counts_.hits;
        }
    }

    void reset() { counts_ = {}; }
    const Counts& counts() const { return counts_; }

private:
    Counts counts_;
};

} // namespace trelis::bench
