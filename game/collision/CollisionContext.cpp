#include "game/collision/CollisionContext.h"

#include "engine/console/EDXError.h"
#include "engine/records/ContextRegistry.h"
#include "game/collision/CollisionListener.h"
#include "game/collision/GeomHandle.h"
#include "resource/OdeRuntime.h"

#include <cmath>

namespace trelis {

namespace {

// E_FAIL: the failure has no call of its own to report.
constexpr std::int32_t failedResult = static_cast<std::int32_t>(0x80004005);

constexpr double regionSize = 128.0;

// The user data of every region space, which tells regions from the other spaces.
char regionMark;

bool isRegion(dGeomID geom) {
    return dGeomIsSpace(geom) && dGeomGetData(geom) == &regionMark;
}

// 21 bits per axis of the cell holding the coordinate, from -2^20 cells up.
std::uint64_t cellBits(dReal low, dReal high) {
    const double cell = std::floor((low + high) / 2 / regionSize);
    const double clamped = std::fmin(std::fmax(cell, -1048576.0), 1048575.0);
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(clamped) + 1048576);
}

void nearCallback(void* data, dGeomID o1, dGeomID o2) {
    if (dGeomIsSpace(o1) || dGeomIsSpace(o2)) {
        dSpaceCollide2(o1, o2, data, &nearCallback);
        return;
    }
    GeomHandle* h1 = GeomHandle::of(o1);
    GeomHandle* h2 = GeomHandle::of(o2);
    if (!h1 || !h2) {
        return;
    }
    for (CollisionListener* listener : h1->listeners()) {
        listener->onContact(*h1, *h2);
    }
    for (CollisionListener* listener : h2->listeners()) {
        listener->onContact(*h2, *h1);
    }
}

} // namespace

CollisionContext::CollisionContext() {
    ensureOdeInitialised();
    space_ = dHashSpaceCreate(nullptr);
    // The geoms and spaces inside belong to their handles and entities, not to this space.
    dSpaceSetCleanup(space_, 0);
    dGeomSetData(reinterpret_cast<dGeomID>(space_), this);
}

CollisionContext::~CollisionContext() {
    // Region spaces let go of their geoms, which stay with their owners.
    for (const auto& [cell, region] : regions_) {
        dSpaceDestroy(region.space);
    }
    dSpaceDestroy(space_);
}

CollisionContext& CollisionContext::registered() {
    CollisionContext* context = ContextRegistry::registered(contextKey::coll);
    if (!context) {
        throwDXError(failedResult, "no collision context");
    }
    return *context;
}

void CollisionContext::collide() {
    gatherIntoRegions();
    pairs_.collide(space_, nullptr, &nearCallback);
}

void CollisionContext::gatherIntoRegions() {
    newcomers_.clear();
    bool emptied = false;
    const int count = dSpaceGetNumGeoms(space_);
    for (int i = 0; i < count; ++i) {
        const dGeomID geom = dSpaceGetGeom(space_, i);
        if (isRegion(geom)) {
            emptied = emptied || dSpaceGetNumGeoms(reinterpret_cast<dSpaceID>(geom)) == 0;
        } else if (dGeomGetClass(geom) != dRayClass) {
            newcomers_.push_back(geom);
        }
    }
    if (emptied) {
        std::erase_if(regions_, [](const auto& entry) {
            if (dSpaceGetNumGeoms(entry.second.space) != 0) {
                return false;
            }
            dSpaceDestroy(entry.second.space);
            return true;
        });
    }
    for (const dGeomID geom : newcomers_) {
        dReal aabb[6];
        dGeomGetAABB(geom, aabb);
        Region& region = regionAt(aabb);
        const unsigned long category = dGeomGetCategoryBits(geom);
        const unsigned long collide = dGeomGetCollideBits(geom);
        // It would pair with a member: it stays in the space, where its pairs are found.
        if ((collide & region.category) != 0 || (region.collide & category) != 0) {
            continue;
        }
        dSpaceRemove(space_, geom);
        dSpaceAdd(region.space, geom);
        region.category |= category;
        region.collide |= collide;
        dGeomSetCategoryBits(reinterpret_cast<dGeomID>(region.space), region.category);
        dGeomSetCollideBits(reinterpret_cast<dGeomID>(region.space), region.collide);
    }
}

CollisionContext::Region& CollisionContext::regionAt(const dReal* aabb) {
    const std::uint64_t cell = cellBits(aabb[0], aabb[1]) << 42 | cellBits(aabb[2], aabb[3]) << 21 |
                               cellBits(aabb[4], aabb[5]);
    Region& region = regions_[cell];
    if (!region.space) {
        region.space = dSimpleSpaceCreate(space_);
        dSpaceSetCleanup(region.space, 0);
        dGeomSetData(reinterpret_cast<dGeomID>(region.space), &regionMark);
        dGeomSetCategoryBits(reinterpret_cast<dGeomID>(region.space), 0);
        dGeomSetCollideBits(reinterpret_cast<dGeomID>(region.space), 0);
    }
    return region;
}

} // namespace trelis
