/*
 * Draws the editor's view through a portal. Activation puts the portal into the registered portal
 * context, and each pass then selects the visibility group, hands over the camera matrices and
 * brackets the render target. setProjection supplies both the passes and pickDirection, so it has
 * to run again whenever the view's shape changes.
 */
#include "editor/controller/ViewCamera.h"

#include "engine/records/ContextKeys.h"
#include "engine/records/ContextRegistry.h"
#include "renderer/PortalContext.h"
#include "renderer/RenderContext.h"
#include "renderer/VisibilityContext.h"
#include "renderer/helpers/RenderTarget.h"

namespace trelis {

ViewCamera::ViewCamera(RenderTarget& target) : target_(target) {
    portal_.addListener(this);
}

ViewCamera::~ViewCamera() {
    // A camera released while still active must not stay in the portal list.
    if (registered_) {
        if (auto* portals = ContextRegistry::registered(contextKey::portal)) {
            portals->removePortal(&portal_);
        }
    }
}

void ViewCamera::setProjection(float fov, float aspect, float zNear, float zFar) {
    fov_ = fov;
    aspect_ = aspect;
    zNear_ = zNear;
    zFar_ = zFar;
    projection_ = math::matrixPerspectiveFovLH(fov, aspect, zNear, zFar);
    // With a field of view of 90 degrees and an aspect of 2 the scales are 0.5 and 1, so the
    // reciprocals are 2 and 1 and the right edge (x = 1) picks along (2, 0, 1).
    inverseXScale_ = 1.0f / projection_(0, 0);
    inverseYScale_ = 1.0f / projection_(1, 1);
}

math::Vector3 ViewCamera::pickDirection(float x, float y) const {
    return math::vec3TransformNormal({x * inverseXScale_, -(y * inverseYScale_), 1.0f}, world());
}

void ViewCamera::onActivate() {
    if (auto* portals = ContextRegistry::registered(contextKey::portal)) {
        portals->addPortal(&portal_);
        // Set only after a real addPortal, so that onDeactivate and the destructor remove nothing
        // that was not added.
        registered_ = true;
    }
}

void ViewCamera::onDeactivate() {
    if (!registered_) {
        return;
    }
    if (auto* portals = ContextRegistry::registered(contextKey::portal)) {
        portals->removePortal(&portal_);
    }
    registered_ = false;
}

void ViewCamera::beforePass(Portal&) {
    if (auto* visibility = ContextRegistry::registered(contextKey::vis)) {
        visibility->setCurrent(visibility->group(renderPriority()));
    }
    if (auto* render = ContextRegistry::registered(contextKey::render)) {
        render->camera().setCameraMatrix(world());
        render->camera().setProjection(projection_);
    }
    target_.begin();
}

void ViewCamera::afterPass(Portal&) {
    target_.end();
}

} // namespace trelis
