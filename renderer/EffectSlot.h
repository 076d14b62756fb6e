#pragma once

#include "platform/fx/Effect.h"
#include "renderer/SwapRemovalList.h"
#include "resource/ResourceProxy.h"

#include <vector>

namespace trelis {

class RenderContext;
class Renderable;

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
    // with the context's frame number in list order (its listeners, lazy binding of
    // its parameters, apply, draw, its listeners); End. A draw that raises ends the
    // effect before the error passes on. While the proxy holds no effect (its reload
    // failed) nothing is drawn.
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

    ResourceProxy<fx::Effect>* effect() const noexcept { return effect_; }

private:
    void chooseTechnique();
    void renderPass(const RenderContext& context, fx::Effect* effect);

    SwapRemovalList<Renderable> renderables_;
    ResourceProxy<fx::Effect>* effect_;
};

} // namespace trelis
