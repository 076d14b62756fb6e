/*
 * Supplies the arithmetic of three-float vectors. The binary operators take their left operand by
 * value and apply the compound form to that copy, so the component-wise work is written once and
 * the caller's vector stays unchanged.
 */
#pragma once

#include <cmath>

namespace math {

// Three floats: a point or a direction.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3& operator+=(const Vector3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(const Vector3& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }

    // Compares components exactly, with no tolerance.
    friend constexpr bool operator==(const Vector3&, const Vector3&) = default;
};

constexpr Vector3 operator+(Vector3 a, const Vector3& b) {
    return a += b;
}
constexpr Vector3 operator-(Vector3 a, const Vector3& b) {
    return a -= b;
}
constexpr Vector3 operator-(const Vector3& a) {
    return {-a.x, -a.y, -a.z};
}
constexpr Vector3 operator*(Vector3 a, float s) {
    return a *= s;
}
constexpr Vector3 operator*(float s, Vector3 a) {
    return a *= s;
}

constexpr float dot(const Vector3& a, const Vector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The order matters, as swapping a and b flips the sign: (0, 1, 0) with (0, 0, 1) gives (1, 0, 0).
constexpr Vector3 cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline float length(const Vector3& v) {
    return std::sqrt(dot(v, v));
}

// Unit vector in the direction of v; the zero vector stays zero.
inline Vector3 vec3Normalize(const Vector3& v) {
    const float len = length(v);
    // The test avoids dividing by zero, and a NaN length also fails it and gives the zero vector.
    return len > 0.0f ? v * (1.0f / len) : Vector3{};
}

} // namespace math
