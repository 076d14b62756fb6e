/*
 * Changes the camera's local matrix, whose rows 0 to 2 are its axes and row 3 its position. A drag
 * starts with beginRotate, and each rotate call then turns the camera by the step since the call
 * before. These and translate do nothing without a camera.
 */
#include "editor/controller/CameraController.h"

#include "editor/controller/ViewCamera.h"

#include <cmath>

namespace trelis {

namespace {

void moveAlongForward(ViewCamera& camera, float distance) {
    math::Matrix local = camera.local();
    local.setRow3(3, local.row3(3) + distance * local.row3(2));
    camera.setLocal(local);
}

} // namespace

math::Vector3 CameraController::arcballVector(float x, float y) const {
    const float a = x * arcballScale_;
    const float b = -(y * arcballScale_);
    const float m = a * a + b * b;
    // Points outside the unit circle are pulled back to its edge: (3, 4) becomes (0.6, 0.8, 0).
    // Inside, z completes a unit vector: (0.6, 0) gives z = 0.8.
    if (m > 1.0f) {
        const float s = 1.0f / std::sqrt(m);
        return {a * s, b * s, 0.0f};
    }
    return {a, b, std::sqrt(1.0f - m)};
}

void CameraController::beginRotate(float x, float y) {
    if (!camera_) {
        return;
    }
    dragVector_ = arcballVector(x, y);
    startRotation_ = rotation_;
    savedMatrix_ = camera_->local();
}

void CameraController::rotate(float x, float y) {
    if (!camera_) {
        return;
    }
    const math::Vector3 v = arcballVector(x, y);
    const math::Vector3 a = math::vec3Normalize(dragVector_);
    const math::Vector3 b = math::vec3Normalize(v);
    // With h halfway between a and b, the cross and dot products are the sine and cosine of half
    // the angle, just what a quaternion needs.
    const math::Vector3 h = math::vec3Normalize(a + b);
    const math::Vector3 axis = math::cross(a, h);
    const math::Quaternion step{axis.x, axis.y, axis.z, math::dot(a, h)};
    rotation_ = math::quaternionMultiply(startRotation_, step);
    dragVector_ = v;

    // Goes forward to the pivot, turns there and backs off along the new forward axis, so the
    // pivot stays where it was.
    moveAlongForward(*camera_, orbitDistance_);
    camera_->setLocal(math::matrixRotationQuaternion(step) * camera_->local());
    moveAlongForward(*camera_, -orbitDistance_);
}

void CameraController::translate(float right, float up, float forward) {
    if (!camera_) {
        return;
    }
    math::Matrix local = camera_->local();
    local.setRow3(3, local.row3(3) + right * local.row3(0) + up * local.row3(1) +
                         forward * local.row3(2));
    camera_->setLocal(local);
}

} // namespace trelis
