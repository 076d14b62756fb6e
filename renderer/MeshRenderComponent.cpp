#include "renderer/MeshRenderComponent.h"

#include "engine/console/EBaseError.h"
#include "engine/records/ContextRegistry.h"
#include "renderer/EffectParameterNames.h"
#include "renderer/RenderContext.h"

namespace trelis {

namespace {
RenderContext* registeredRenderContext() {
    return ContextRegistry::registered(contextKey::render);
}
} // namespace

MeshRenderComponent::MeshRenderComponent(ResourceProxy<asset::Mesh>* mesh, std::int32_t subset,
                                         std::string effectName, std::int32_t priority,
                                         const math::Matrix* world)
    : effectName_(std::move(effectName)), priority_(priority), renderable_(subset, mesh),
      world_(world) {
    params_.addPointer(effectParameter::mWorld, sizeof(math::Matrix), world_);
}

MeshRenderComponent::~MeshRenderComponent() {
    disable();
}

void MeshRenderComponent::activate() {
    failure_.clear();
    RenderContext* const context = registeredRenderContext();
    if (!context) {
        return;
    }
    try {
        context->queue(priority_).getSlot(effectName_).addRenderable(&renderable_);
    } catch (const EBaseError& error) {
        failure_ = effectName_ + ": " + error.what();
        return;
    }
    renderable_.params() = params_;
}

void MeshRenderComponent::deactivate() {
    if (RenderContext* const context = registeredRenderContext()) {
        context->queue(priority_).removeRenderable(&renderable_, effectName_);
    }
    renderable_.params().clear();
}

void MeshRenderComponent::onVisible(VisibilityMember&) {
    if (const RenderContext* const context = registeredRenderContext()) {
        renderable_.setFrameStamp(context->frameNumber());
    }
}

} // namespace trelis
