/*
 * Fills the renderer with tripods or render lists and takes them out again in separate steps, so
 * that a caller can time removal apart from building and freeing. For either kind the order is
 * add, remove, free; the objects stay owned by their vector between removal and freeing. The
 * destructor goes through the same steps for whatever is left, then disables the overlay list.
 */
#include "bench/teardown/TeardownScene.h"

#include "platform/gpu/RenderStates.h"
#include "renderer/EffectParameterNames.h"

namespace trelis::bench {

namespace {
constexpr const char* tripodEffect = "textured.fx";
constexpr std::int32_t tripodQueue = 0;
} // namespace

TeardownScene::TeardownScene(gpu::Device& device, const std::string& dataDirectory)
    : renderer_(device, dataDirectory) {
    // Enabled for the scene's whole life, so it counts as one member of the visibility group
    // beside the added lists.
    overlayList_.enable();
}

TeardownScene::~TeardownScene() {
    release();
}

void TeardownScene::release() {
    removeTripods();
    freeTripods();
    removeRenderLists();
    freeRenderLists();
    overlayList_.disable();
}

void TeardownScene::addTripods(int count) {
    tripods_.reserve(tripods_.size() + static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // All tripods share world_, which is declared before tripods_ and so outlives them.
        auto tripod = std::make_unique<MeshRenderComponent>(
            renderer_.meshes().getResource("tripod.x"), 0, tripodEffect, tripodQueue, &world_);
        tripod->params().addTexture(effectParameter::tBase,
                                    renderer_.textures().getResource("rgb.png"));
        tripod->params().addValue(effectParameter::dwCull, gpu::D3DCULL_NONE);
        overlayList_.addMember(tripod.get());
        // Stored before it is enabled, so that release still finds the tripod if enable throws.
        tripods_.push_back(std::move(tripod));
        tripods_.back()->enable();
    }
}

void TeardownScene::removeTripods() {
    for (const auto& tripod : tripods_) {
        tripod->disable();
    }
    // A second loop, so that the list removals start only after every tripod is disabled.
    for (const auto& tripod : tripods_) {
        overlayList_.removeMember(tripod.get());
    }
}

void TeardownScene::freeTripods() {
    tripods_.clear();
}

std::size_t TeardownScene::slotSize() {
    // Looking at the first slot is enough because the tripods share one effect and queue; with no
    // slot yet the size is 0.
    const auto& slots = renderer_.render().queue(tripodQueue).slots();
    return slots.empty() ? 0 : slots.front()->renderables().size();
}

void TeardownScene::addRenderLists(int count) {
    renderLists_.reserve(renderLists_.size() + static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        renderLists_.push_back(std::make_unique<RenderList>());
        renderLists_.back()->enable();
    }
}

void TeardownScene::removeRenderLists() {
    for (const auto& list : renderLists_) {
        list->disable();
    }
}

void TeardownScene::freeRenderLists() {
    renderLists_.clear();
}

} // namespace trelis::bench
