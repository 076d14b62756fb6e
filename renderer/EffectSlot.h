#pragma once

#include "platform/fx/Effect.h"
#include "renderer/Renderable.h"
#include "renderer/SwapRemovalList.h"
#include "resource/ResourceProxy.h"

#include <utility>
#include <vector>

namespace trelis {

class RenderContext;

// One effect with the technique chosen for the current device and the renderables
// drawn with it. A render queue holds one slot per effect name.
class EffectSlot {
public:
    // Takes the effect proxy (from the effect bundle) and chooses the technique;
    // raises "No valid techniques found." when none validates on the device. A proxy
    // holding no effect (its reload failed) gets its technique when it is rebound.
    explicit EffectSlot(ResourceProxy<fx::Effect>* effect);
    EffectSlot(const EffectSlot&) = delete;
    EffectSlot& operator=(const EffectSlot&) = delete;

    // Begin; for every pass of the technique, Pass, then every renderable stamped
    // with the context's frame number in list order, or group by group when the context
    // groups draws (its listeners, lazy binding of its parameters, apply, draw, its
    // listeners); End. A draw that raises ends the
    // effect before the error passes on. While the proxy holds no effect (its reload
    // failed) nothing is drawn. Only the renderables stamped since the last render are
    // looked at (noteStamped), unless they are a good part of the list.
    void render(const RenderContext& context);

    // After the effect was made again (device re-creation, reload): chooses the
    // technique again and binds every renderable's parameters to the new effect
    // (to none, leaving the technique, when the proxy holds none).
    void rebind();

    // Appends; the renderable is not owned.
    void addRenderable(Renderable* renderable);
    // Removes every occurrence, moving the last renderable into each freed place;
    // constant time in the number of renderables.
    void removeRenderable(Renderable* renderable);
    const std::vector<Renderable*>& renderables() const noexcept { return renderables_.items(); }

    // A renderable of the slot was stamped anew (Renderable::setFrameStamp).
    void noteStamped(Renderable* renderable);

    ResourceProxy<fx::Effect>* effect() const noexcept { return effect_; }

private:
    void chooseTechnique();
    // The places of the renderables stamped for this frame, in list order, into drawn_; the
    // stamps noted for this frame and later ones are kept.
    void gatherDrawn(std::int32_t frame);
    // Orders drawn_ by draw group, the groups in the order their first renderable comes in,
    // list order within each.
    void groupDrawn();
    void renderPass(const RenderContext& context, fx::Effect* effect);

    SwapRemovalList<Renderable> renderables_;
    // Noted since the last render; some may have been taken out (and be gone) since.
    std::vector<Renderable*> stamped_;
    std::vector<std::size_t> drawn_;
    std::vector<std::size_t> places_;
    std::vector<Renderable::DrawGroup> groups_;
    // (group index, place) of each drawn renderable while grouping.
    std::vector<std::pair<std::size_t, std::size_t>> grouped_;
    ResourceProxy<fx::Effect>* effect_;
};

} // namespace trelis
