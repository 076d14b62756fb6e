/*
 * Queues one mesh subset for drawing while active, and stamps it for the current frame when it is
 * marked visible and in view. Activation looks up the render context, adds the renderable to its
 * effect's slot and remembers the context; marking then reads the camera and frame number from
 * there. Deactivation takes the renderable out and forgets the context. Render lists report
 * joining and leaving, so that an update can reach each list that holds the component.
 */
#include "renderer/MeshRenderComponent.h"

#include "engine/console/EBaseError.h"
#include "engine/records/ContextRegistry.h"
#include "renderer/EffectNames.h"
#include "renderer/EffectParameterNames.h"
#include "renderer/RenderContext.h"
#include "renderer/RenderList.h"

#include <algorithm>
#include <utility>

namespace trelis {

namespace {
RenderContext* registeredRenderContext() {
    return ContextRegistry::registered(contextKey::render);
}
} // namespace

MeshRenderComponent::MeshRenderComponent(ResourceProxy<asset::Mesh>* mesh, std::int32_t subset,
                                         std::string effectName, std::int32_t priority,
                                         const math::Matrix* world)
    : priority_(priority), effectName_(&EffectNames::intern(std::move(effectName))),
      renderable_(subset, mesh), world_(world) {
    params().addPointer(effectParameter::mWorld, sizeof(math::Matrix), world_);
}

MeshRenderComponent::~MeshRenderComponent() {
    // Done here because a virtual call from a base destructor would no longer reach this class's
    // deactivate.
    disable();
}

const std::string& MeshRenderComponent::failure() const noexcept {
    static const std::string none;
    return failure_ ? *failure_ : none;
}

void MeshRenderComponent::activate() {
    failure_.reset();
    RenderContext* const context = registeredRenderContext();
    if (!context) {
        return;
    }
    try {
        context->queue(priority_).getSlot(*effectName_).addRenderable(&renderable_);
    } catch (const EBaseError& error) {
        failure_ = std::make_unique<std::string>(*effectName_ + ": " + error.what());
        return;
    }
    // Set only once the renderable is queued, so after a failed load onVisible finds null and
    // stamps nothing.
    context_ = context;
}

void MeshRenderComponent::deactivate() {
    if (RenderContext* const context = registeredRenderContext()) {
        context->queue(priority_).removeRenderable(&renderable_, *effectName_);
    }
    renderable_.params().setEffect(nullptr);
    context_ = nullptr;
}

bool MeshRenderComponent::placement(math::Vector3& center, float& radius) const {
    const asset::Mesh* const mesh = renderable_.mesh() ? renderable_.mesh()->object : nullptr;
    if (!mesh || !world_) {
        return false;
    }
    const asset::BoundingSphere& bounds = mesh->bounds();
    const math::Matrix& m = *world_;
    center = math::vec3TransformCoord({bounds.center[0], bounds.center[1], bounds.center[2]}, m);
    // The longest axis of the world matrix scales the radius.
    float scale = 0.0f;
    for (int row = 0; row < 3; ++row) {
        // With perpendicular axes of lengths 1, 3 and 2, a radius of 2 becomes 6, which covers the
        // mesh in its most stretched direction.
        scale = std::max(scale, math::length(m.row3(row)));
    }
    radius = bounds.radius * scale;
    return true;
}

bool MeshRenderComponent::inView(const Frustum& frustum) const {
    math::Vector3 center;
    float radius = 0.0f;
    // Without a mesh or a world matrix there is no sphere to test, so the component counts as in
    // view.
    return !placement(center, radius) || frustum.mayHold(center, radius);
}

void MeshRenderComponent::update() {
    for (RenderList* list : lists_) {
        list->memberMoved(this);
    }
}

void MeshRenderComponent::joinedList(RenderList& list) {
    lists_.add(&list);
}

void MeshRenderComponent::leftList(RenderList& list) {
    lists_.remove(&list);
}

void MeshRenderComponent::onVisible(VisibilityMember&) {
    if (context_ && inView(context_->camera().frustum())) {
        renderable_.setFrameStamp(context_->frameNumber());
    }
}

} // namespace trelis
