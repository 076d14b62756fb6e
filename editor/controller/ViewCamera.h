#pragma once

#include "engine/entity/Entity.h"
#include "platform/math/Matrix.h"
#include "platform/math/Vector3.h"
#include "renderer/Portal.h"
#include "renderer/PortalListener.h"

namespace trelis {

class RenderTarget;

// The viewport's perspective camera. While active it is a portal of the registered portal
// context: each pass through it selects visibility group 0, hands its world matrix and
// projection to the render context and runs between begin and end of its render target.
// Its parent (the editor's overlay group) never moves, so its local matrix is its world.
class ViewCamera : public Entity, private PortalListener {
public:
    // The render target is not owned and must outlive the camera. Render priority 0.
    explicit ViewCamera(RenderTarget& target);
    ~ViewCamera() override;

    // Stores the four values and rebuilds the left-handed perspective projection and the
    // reciprocals of its two scale factors.
    void setProjection(float fov, float aspect, float zNear, float zFar);

    // The world direction through viewport point (x, y) in -1..1 (y down): the camera-space
    // direction (x / xs, -y / ys, 1) turned by the world matrix's rotation rows; not normalised.
    math::Vector3 pickDirection(float x, float y) const;

    const math::Matrix& projection() const { return projection_; }
    float fov() const { return fov_; }
    float aspect() const { return aspect_; }
    float zNear() const { return zNear_; }
    float zFar() const { return zFar_; }
    int renderPriority() const { return 0; }

    // The portal through which the frame pipeline renders the camera's view.
    Portal& portal() { return portal_; }

protected:
    // Registers with the portal context "portal" (when one is registered).
    void onActivate() override;
    // Leaves the portal context again.
    void onDeactivate() override;

private:
    void beforePass(Portal& portal) override;
    void afterPass(Portal& portal) override;

    RenderTarget& target_;
    Portal portal_;
    bool registered_ = false;
    float fov_ = 0.0f;
    float aspect_ = 1.0f;
    float zNear_ = 1.0f;
    float zFar_ = 2.0f;
    math::Matrix projection_;
    float inverseXScale_ = 1.0f;
    float inverseYScale_ = 1.0f;
};

} // namespace trelis
