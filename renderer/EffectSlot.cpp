#include "renderer/EffectSlot.h"

#include "engine/console/EDXError.h"
#include "renderer/RenderContext.h"
#include "renderer/Renderable.h"
#include "renderer/RenderableListener.h"

#include <cstdint>

namespace trelis {

EffectSlot::EffectSlot(ResourceProxy<fx::Effect>* effect) : effect_(effect) {
    chooseTechnique();
}

// An empty proxy (its effect failed to load again) has nothing to choose from.
void EffectSlot::chooseTechnique() {
    fx::Effect* const effect = effect_->object;
    if (!effect) {
        return;
    }
    fx::D3DXHANDLE technique = nullptr;
    const gpu::HRESULT result = effect->FindNextValidTechnique(nullptr, &technique);
    if (!technique) {
        throwDXError(result, "No valid techniques found.");
    }
    effect->SetTechnique(technique);
}

void EffectSlot::render(const RenderContext& context) {
    fx::Effect* const effect = effect_->object;
    if (!effect) {
        // The effect failed to load again (device re-creation, reload): nothing to draw with.
        return;
    }
    std::uint32_t passes = 0;
    effect->Begin(&passes, 0);
    try {
        for (std::uint32_t pass = 0; pass < passes; ++pass) {
            effect->Pass(pass);
            renderPass(context, effect);
        }
    } catch (...) {
        effect->End();
        throw;
    }
    effect->End();
}

void EffectSlot::renderPass(const RenderContext& context, fx::Effect* effect) {
    const std::vector<Renderable*>& listed = renderables_.items();
    for (std::size_t i = 0; i < listed.size(); ++i) {
        Renderable& renderable = *listed[i];
        if (renderable.frameStamp() != context.frameNumber()) {
            continue;
        }
        for (RenderableListener* listener : renderable.listeners()) {
            listener->beforeRender(renderable, *this);
        }
        // Bound at the first visible draw, and again should the effect have been made
        // anew without a rebind.
        if (renderable.params().effect() != effect) {
            renderable.params().setEffect(effect);
        }
        renderable.params().apply();
        renderable.render(context, *this);
        for (RenderableListener* listener : renderable.listeners()) {
            listener->afterRender(renderable, *this);
        }
    }
}

void EffectSlot::rebind() {
    chooseTechnique();
    for (Renderable* renderable : renderables_.items()) {
        renderable->params().setEffect(effect_->object);
    }
}

void EffectSlot::addRenderable(Renderable* renderable) {
    renderables_.append(renderable);
}

void EffectSlot::removeRenderable(Renderable* renderable) {
    renderables_.remove(renderable);
}

} // namespace trelis
