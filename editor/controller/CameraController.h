#pragma once

#include "platform/math/Matrix.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace trelis {

class ViewCamera;

// Moves the view camera with the right mouse button: an arcball orbit about the point the
// orbit distance straight ahead of the camera, and translation along the camera's own axes.
// Positions are viewport coordinates in -1..1. Without a camera every operation does nothing.
class CameraController {
public:
    void setCamera(ViewCamera* camera) { camera_ = camera; }
    ViewCamera* camera() const { return camera_; }

    float orbitDistance() const { return orbitDistance_; }
    void setOrbitDistance(float distance) { orbitDistance_ = distance; }

    // The point (x, y) on the arcball: a = x * scale, b = -y * scale, m = a² + b²; on the rim
    // (a, b, 0) / √m when m > 1, else (a, b, √(1 - m)).
    math::Vector3 arcballVector(float x, float y) const;

    // Starts a rotation at (x, y): keeps the arcball vector, the rotation so far and the
    // camera's local matrix.
    void beginRotate(float x, float y);
    // Turns the camera by the arc from the last position to (x, y) about the orbit point.
    void rotate(float x, float y);
    // Moves the camera by right, up and forward along its own axes.
    void translate(float right, float up, float forward);

    const math::Quaternion& rotation() const { return rotation_; }
    const math::Matrix& savedMatrix() const { return savedMatrix_; }

private:
    ViewCamera* camera_ = nullptr;
    math::Matrix savedMatrix_;
    math::Quaternion startRotation_;
    math::Quaternion rotation_;
    math::Vector3 dragVector_;
    float orbitDistance_ = 10.0f;
    float arcballScale_ = 2.0f;
};

} // namespace trelis
