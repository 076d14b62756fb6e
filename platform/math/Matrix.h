#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

#include <optional>

namespace math {

// 4x4 float matrix in the row-vector convention: a point maps as p x M, rows 0-2 are the
// x, y and z axes, row 3 is the position, and A x B applies A first. The 16 floats are
// stored row by row (64 bytes, as effect parameters take them); the default is the identity.
struct Matrix {
    float values[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    constexpr float& operator()(int row, int col) { return values[row * 4 + col]; }
    constexpr float operator()(int row, int col) const { return values[row * 4 + col]; }
    constexpr float* data() { return values; }
    constexpr const float* data() const { return values; }

    // The first three elements of a row: an axis (rows 0-2) or the position (row 3).
    constexpr Vector3 row3(int row) const {
        return {(*this)(row, 0), (*this)(row, 1), (*this)(row, 2)};
    }
    constexpr void setRow3(int row, const Vector3& v) {
        (*this)(row, 0) = v.x;
        (*this)(row, 1) = v.y;
        (*this)(row, 2) = v.z;
    }

    friend constexpr bool operator==(const Matrix&, const Matrix&) = default;
};

static_assert(sizeof(Matrix) == 64);

constexpr Matrix matrixIdentity() {
    return Matrix{};
}

// a x b: the transform a, then b.
constexpr Matrix matrixMultiply(const Matrix& a, const Matrix& b) {
    Matrix r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            r(i, j) = a(i, 0) * b(0, j) + a(i, 1) * b(1, j) + a(i, 2) * b(2, j) + a(i, 3) * b(3, j);
        }
    }
    return r;
}

constexpr Matrix operator*(const Matrix& a, const Matrix& b) {
    return matrixMultiply(a, b);
}

// The inverse of m, or nothing when m is singular (determinant 0, or an inverse that is not
// finite). When determinant is given it receives m's determinant either way.
std::optional<Matrix> matrixInverse(const Matrix& m, float* determinant = nullptr);

// Rotation matrix of q taken as it is (not normalised first):
// row 0 = (1-2(y²+z²), 2(xy+zw), 2(xz-yw)), row 1 = (2(xy-zw), 1-2(x²+z²), 2(yz+xw)),
// row 2 = (2(xz+yw), 2(yz-xw), 1-2(x²+y²)), row 3 = (0, 0, 0, 1).
Matrix matrixRotationQuaternion(const Quaternion& q);

// Rotation by angle radians about the y axis (left-handed: +x turns towards -z for a positive
// angle).
Matrix matrixRotationY(float angle);

constexpr Matrix matrixTranslation(float x, float y, float z) {
    Matrix r;
    r(3, 0) = x;
    r(3, 1) = y;
    r(3, 2) = z;
    return r;
}

// Left-handed perspective projection: with ys = cot(fovY/2), xs = ys/aspect, q = zf/(zf-zn),
// rows (xs,0,0,0), (0,ys,0,0), (0,0,q,1), (0,0,-zn*q,0).
Matrix matrixPerspectiveFovLH(float fovY, float aspect, float zn, float zf);

// (v, 1) x m, divided by the resulting w.
constexpr Vector3 vec3TransformCoord(const Vector3& v, const Matrix& m) {
    const float x = v.x * m(0, 0) + v.y * m(1, 0) + v.z * m(2, 0) + m(3, 0);
    const float y = v.x * m(0, 1) + v.y * m(1, 1) + v.z * m(2, 1) + m(3, 1);
    const float z = v.x * m(0, 2) + v.y * m(1, 2) + v.z * m(2, 2) + m(3, 2);
    const float w = v.x * m(0, 3) + v.y * m(1, 3) + v.z * m(2, 3) + m(3, 3);
    return {x / w, y / w, z / w};
}

// (v, 0) x m: a direction, unaffected by the position row.
constexpr Vector3 vec3TransformNormal(const Vector3& v, const Matrix& m) {
    return {
        v.x * m(0, 0) + v.y * m(1, 0) + v.z * m(2, 0),
        v.x * m(0, 1) + v.y * m(1, 1) + v.z * m(2, 1),
        v.x * m(0, 2) + v.y * m(1, 2) + v.z * m(2, 2),
    };
}

// v x m with all four components.
constexpr Vector4 vec4Transform(const Vector4& v, const Matrix& m) {
    return {
        v.x * m(0, 0) + v.y * m(1, 0) + v.z * m(2, 0) + v.w * m(3, 0),
        v.x * m(0, 1) + v.y * m(1, 1) + v.z * m(2, 1) + v.w * m(3, 1),
        v.x * m(0, 2) + v.y * m(1, 2) + v.z * m(2, 2) + v.w * m(3, 2),
        v.x * m(0, 3) + v.y * m(1, 3) + v.z * m(2, 3) + v.w * m(3, 3),
    };
}

} // namespace math
