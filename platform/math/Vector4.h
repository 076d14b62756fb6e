/*
 * Supplies the arithmetic of four-float vectors, treating w like the other components. The binary
 * operators change and return a copy of the vector operand.
 */
#pragma once

namespace math {

// Four floats: a homogeneous point, a colour (r, g, b, a) or a plain 4-vector effect parameter.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // With w left at 0, vec4Transform does not add the matrix's position row; a point needs w = 1.
    float w = 0.0f;

    constexpr Vector4& operator+=(const Vector4& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        w += o.w;
        return *this;
    }
    constexpr Vector4& operator-=(const Vector4& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        w -= o.w;
        return *this;
    }
    constexpr Vector4& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        w *= s;
        return *this;
    }

    friend constexpr bool operator==(const Vector4&, const Vector4&) = default;
};

constexpr Vector4 operator+(Vector4 a, const Vector4& b) {
    return a += b;
}
constexpr Vector4 operator-(Vector4 a, const Vector4& b) {
    return a -= b;
}
constexpr Vector4 operator*(Vector4 a, float s) {
    return a *= s;
}
constexpr Vector4 operator*(float s, Vector4 a) {
    return a *= s;
}

// w takes part in the sum, unlike in the Vector3 version.
constexpr float dot(const Vector4& a, const Vector4& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

} // namespace math
