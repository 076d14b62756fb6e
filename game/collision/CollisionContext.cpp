#include "game/collision/CollisionContext.h"

#include "engine/console/EDXError.h"
#include "engine/records/ContextRegistry.h"
#include "game/collision/CollisionListener.h"
#include "game/collision/GeomHandle.h"
#include "resource/OdeRuntime.h"

namespace trelis {

namespace {

// E_FAIL: the failure has no call of its own to report.
constexpr std::int32_t failedResult = static_cast<std::int32_t>(0x80004005);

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
    pairs_.collide(space_, nullptr, &nearCallback);
}

} // namespace trelis
