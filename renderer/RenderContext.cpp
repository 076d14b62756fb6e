#include "renderer/RenderContext.h"

#include "engine/console/EDXError.h"
#include "engine/records/CurrentDevice.h"
#include "platform/gpu/Device.h"
#include "renderer/EffectParameterNames.h"
#include "renderer/EffectSlot.h"
#include "renderer/RenderListener.h"

#include <algorithm>

namespace trelis {

namespace {
constexpr const char* globalEffectName = "_global.fx";
}

RenderContext::RenderContext(RenderQueue::EffectSource& effects) : effects_(effects) {
    for (auto& queue : queues_) {
        queue = std::make_unique<RenderQueue>(effects_);
    }
    globalParams_.addPointer(effectParameter::mView, sizeof(math::Matrix), camera_.view().data());
    globalParams_.addPointer(effectParameter::mProjection, sizeof(math::Matrix),
                             camera_.projection().data());
    globalParams_.addPointer(effectParameter::vEye, 3 * sizeof(float), &camera_.eye().x);
}

RenderQueue& RenderContext::queue(int index) {
    return *queues_.at(static_cast<std::size_t>(index));
}

// Tried once: an effect that cannot be loaded raises its error on this pass only, and the
// passes after draw the queues without it.
void RenderContext::loadGlobalEffect() {
    globalEffectLoaded_ = true;
    globalEffect_ = effects_.getResource(globalEffectName);
    globalParams_.setEffect(globalEffect_->object);
}

void RenderContext::render() {
    if (!globalEffectLoaded_) {
        loadGlobalEffect();
    }
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
        listeners_[i]->beforeRender(*this);
    }
    gpu::Device* const device = currentDevice();
    const gpu::HRESULT begun = device ? device->BeginScene() : gpu::D3DERR_INVALIDCALL;
    if (gpu::FAILED(begun)) {
        throwDXError(begun, "failed to begin scene");
    }
    try {
        renderScene();
    } catch (...) {
        device->EndScene();
        throw;
    }
    const gpu::HRESULT ended = device->EndScene();
    if (gpu::FAILED(ended)) {
        throwDXError(ended, "failed to end scene");
    }
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
        listeners_[i]->afterRender(*this);
    }
    ++frameNumber_;
}

// Between BeginScene and EndScene: the global parameters and the global effect's
// first pass around every queue. Without a global effect (it failed to load, or to
// load again) the queues are drawn alone.
void RenderContext::renderScene() {
    fx::Effect* const global = globalEffect_ ? globalEffect_->object : nullptr;
    if (!global) {
        applyCameraToSlots();
        renderQueues();
        return;
    }
    if (globalParams_.effect() != global) {
        globalParams_.setEffect(global);
    }
    globalParams_.apply();
    std::uint32_t passes = 0;
    global->Begin(&passes, 0);
    global->Pass(0);
    try {
        renderQueues();
    } catch (...) {
        global->End();
        throw;
    }
    global->End();
}

// Without the global effect the camera still reaches every effect drawn: its parameters
// are set on each slot's effect (shared ones then hold for the whole pool, as usual).
void RenderContext::applyCameraToSlots() {
    for (const auto& queue : queues_) {
        for (const auto& slot : queue->slots()) {
            if (fx::Effect* const effect = slot->effect()->object) {
                globalParams_.setEffect(effect);
                globalParams_.apply();
            }
        }
    }
}

void RenderContext::renderQueues() {
    for (const auto& queue : queues_) {
        queue->render(*this);
    }
}

void RenderContext::rebindEffects() {
    ++rebindCount_;
    if (globalEffect_) {
        globalParams_.setEffect(globalEffect_->object);
    } else {
        // Made again, the effects may now include one that failed before.
        globalEffectLoaded_ = false;
    }
    for (const auto& queue : queues_) {
        queue->rebind();
    }
}

void RenderContext::addListener(RenderListener* listener) {
    listeners_.push_back(listener);
}

void RenderContext::removeListener(RenderListener* listener) {
    std::erase(listeners_, listener);
}

} // namespace trelis
