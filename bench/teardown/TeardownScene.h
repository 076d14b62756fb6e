#pragma once

#include "bench/support/BenchRenderer.h"
#include "platform/gpu/Device.h"
#include "platform/math/Matrix.h"
#include "renderer/MeshRenderComponent.h"
#include "renderer/RenderList.h"

#include <memory>
#include <string>
#include <vector>

namespace trelis::bench {

// What the renderer holds of a level while it is torn down: the tag tripods of many
// statics, every one a mesh render component of "tripod.x" drawn with "textured.fx" in
// queue 0 (so all share one effect slot) and a member of one overlay render list, as the
// editor's overlay list holds them. Also render lists that join one visibility group.
//
// Made on the device with the bundles of the data directory (see BenchRenderer).
class TeardownScene {
public:
    TeardownScene(gpu::Device& device, const std::string& dataDirectory);
    TeardownScene(const TeardownScene&) = delete;
    TeardownScene& operator=(const TeardownScene&) = delete;
    ~TeardownScene();

    // Makes count active tripods in the one slot and the overlay list.
    void addTripods(int count);
    // What destroying the level does to them: every tripod leaves the slot (the owners
    // are deactivated), then every tripod leaves the overlay list (the owners are
    // destroyed), both in the order they were made. The components stay for freeing.
    void removeTripods();
    // Frees the removed tripods.
    void freeTripods();
    // The number of tripods in the slot and in the overlay list.
    std::size_t slotSize();
    std::size_t overlaySize() const { return overlayList_.members().size(); }

    // Makes count active render lists, all joining the visibility group of priority 0.
    void addRenderLists(int count);
    // Deactivates every render list in the order made, which takes it out of the group.
    void removeRenderLists();
    // Frees the removed render lists.
    void freeRenderLists();
    std::size_t groupSize() { return renderer_.visibility().group(0).members().size(); }

private:
    void release();

    BenchRenderer renderer_;
    RenderList overlayList_;
    math::Matrix world_;
    std::vector<std::unique_ptr<MeshRenderComponent>> tripods_;
    std::vector<std::unique_ptr<RenderList>> renderLists_;
};

} // namespace trelis::bench
