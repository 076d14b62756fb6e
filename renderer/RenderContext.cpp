#include "renderer/RenderContext.h"

#include "engine/console/EDXError.h"
#include "engine/records/CurrentDevice.h"
#include "platform/gpu/Device.h"
#include "renderer/EffectParameterNames.h"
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

void RenderContext::loadGlobalEffect() {
    globalEffect_ = effects_.getResource(globalEffectName);
    globalParams_.setEffect(globalEffect_->object);
    globalEffectLoaded_ = true;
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
// first pass around every queue. Without a global effect object (it failed to load
// again) the queues are drawn alone.
void RenderContext::renderScene() {
    fx::Effect* const global = globalEffect_->object;
    if (!global) {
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

void RenderContext::renderQueues() {
    for (const auto& queue : queues_) {
        queue->render(*this);
    }
}

void RenderContext::rebindEffects() {
    if (globalEffectLoaded_) {
        globalParams_.setEffect(globalEffect_->object);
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
