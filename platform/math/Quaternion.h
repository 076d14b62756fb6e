#pragma once

namespace math {

// Rotation quaternion (x, y, z, w); the default is the identity rotation.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    friend constexpr bool operator==(const Quaternion&, const Quaternion&) = default;
};

// The rotation q1 followed by q2, matching the row-vector matrices:
// matrixRotationQuaternion(quaternionMultiply(q1, q2)) equals
// matrixRotationQuaternion(q1) x matrixRotationQuaternion(q2). As a Hamilton product this is q2 q1.
constexpr Quaternion quaternionMultiply(const Quaternion& q1, const Quaternion& q2) {
    return {
        q2.w * q1.x + q2.x * q1.w + q2.y * q1.z - q2.z * q1.y,
        q2.w * q1.y - q2.x * q1.z + q2.y * q1.w + q2.z * q1.x,
        q2.w * q1.z + q2.x * q1.y - q2.y * q1.x + q2.z * q1.w,
        q2.w * q1.w - q2.x * q1.x - q2.y * q1.y - q2.z * q1.z,
    };
}

} // namespace math
