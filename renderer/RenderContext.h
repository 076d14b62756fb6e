#pragma once

#include "renderer/EffectParams.h"
#include "renderer/RenderCamera.h"
#include "renderer/RenderQueue.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// The renderer in use.
//
// The engine host makes the contexts once and registers them:
//   auto* render = new RenderContext(effectBundle);        // "render"
//   auto* visibility = new VisibilityContext();            // "vis"
//   auto* portals = new PortalContext(viewSteps);          // "portal": viewSteps runs
//                                                          // visibility.run(), render->render()
// and calls render->rebindEffects() after every onDeviceCreated and reloadAll of the
// bundles. Each displayed frame runs portals->run() (PortalStep).
//
// Something that draws owns, per mesh subset, a MeshRenderComponent built with the
// mesh proxy, the subset, the effect name, the queue (0 to 9) and a pointer to its
// world matrix ("mWorld"); it adds its other parameters to params() before the
// component is enabled:
//   MeshRenderComponent part(meshes.getResource("crate.x"), 0, "lit.fx", 0, &world());
//   part.params().addTexture(effectParameter::tBase, textures.getResource("crate.png"));
//   part.params().addPointer(effectParameter::vColor, 16, &colour);
//   part.params().addPointer(effectParameter::dwCull, 4, &cullMode);
// A RenderList (a component too, usually owned by the level) holds the parts of one
// view: list.addMember(&part). Enabled, the list joins the visibility group of its
// priority and the part its effect's slot. A part is drawn in a pass only when the
// list was marked visible in that pass's visibility step.
//
// A view renders through a Portal: it adds itself as the portal's listener, its
// beforePass sets visibility.setCurrent(...), the camera (render->camera()) and
// begins its RenderTarget, its afterPass ends the target; portal.requestRender() asks
// for a pass.

namespace trelis {

class RenderListener;

// The one object that draws a frame: ten render queues drawn in index order, the
// camera whose matrices every effect sees, the global effect "_global.fx" whose
// first pass brackets the whole pass, and the frame number, which counts render
// passes and decides which renderables are drawn. Registered as "render".
class RenderContext {
public:
    static constexpr int queueCount = 10;

    // Ten empty queues whose slots take their effects from the bundle; the global
    // parameters "mView", "mProjection" and "vEye" bound to the camera by pointer.
    // The global effect is fetched on the first pass.
    explicit RenderContext(RenderQueue::EffectSource& effects);
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    // The queue of a priority, 0 to 9 (std::out_of_range for others).
    RenderQueue& queue(int index);
    RenderCamera& camera() noexcept { return camera_; }
    const RenderCamera& camera() const noexcept { return camera_; }
    std::int32_t frameNumber() const noexcept { return frameNumber_; }

    // Off at first: every slot draws its renderables in list order. On, each slot draws
    // them group by group (Renderable::drawGroup; groups in the order of their first
    // renderable, list order within a group), so that fewer draws change textures or
    // buffers. Opaque passes that test depth show the same pixels either way save where
    // two surfaces lie at exactly the same depth.
    void setDrawsGrouped(bool grouped) noexcept { drawsGrouped_ = grouped; }
    bool drawsGrouped() const noexcept { return drawsGrouped_; }

    // One render pass: fetch "_global.fx" the first time (its failure raises on that
    // pass only; the passes after draw without it, the global parameters set on each
    // slot's effect instead); listeners' beforeRender;
    // BeginScene ("failed to begin scene"); the global parameters; Begin and Pass(0)
    // of the global effect; queues 0 to 9; End; EndScene ("failed to end scene");
    // listeners' afterRender; frame number + 1. A failure inside the scene ends the
    // global effect and the scene before it passes on, so the next pass can begin.
    // An effect whose reload failed (its proxy holds nothing) is passed over, and one
    // made anew without a rebind is bound again before use.
    void render();

    // After the effects were made again (device re-creation, reload): binds the
    // global parameters to the global effect's new object (or, when it could not be
    // loaded, fetches it again on the next pass) and rebinds every slot.
    void rebindEffects();
    // How many times rebindEffects ran: what was taken from the bundles' objects before may
    // have changed since.
    std::uint32_t rebindCount() const noexcept { return rebindCount_; }

    // Listeners are not owned; they are told in the order added.
    void addListener(RenderListener* listener);
    // Removes every occurrence.
    void removeListener(RenderListener* listener);

    // The global effect's proxy, null before the first pass and when it could not be loaded.
    ResourceProxy<fx::Effect>* globalEffect() const noexcept { return globalEffect_; }

private:
    void loadGlobalEffect();
    void renderScene();
    void applyCameraToSlots();
    void renderQueues();

    RenderQueue::EffectSource& effects_;
    std::array<std::unique_ptr<RenderQueue>, queueCount> queues_;
    RenderCamera camera_;
    std::int32_t frameNumber_ = 0;
    bool drawsGrouped_ = false;
    std::uint32_t rebindCount_ = 0;
    EffectParams globalParams_;
    ResourceProxy<fx::Effect>* globalEffect_ = nullptr;
    bool globalEffectLoaded_ = false;
    std::vector<RenderListener*> listeners_;
};

} // namespace trelis
