/*
 * Computes the matrix inverse and builds rotation and projection matrices for row vectors. The
 * builders start from a default Matrix, which is the identity, and write just the cells that
 * differ from it. The inverse works in double and narrows to float at the end, reporting failure
 * instead of returning values that are not finite.
 */
#include "platform/math/Matrix.h"

#include <cmath>

namespace math {

std::optional<Matrix> matrixInverse(const Matrix& m, float* determinant) {
    // Cofactor expansion in double: the 2x2 minors of the top two and bottom two rows.
    double a[16];
    for (int i = 0; i < 16; ++i) {
        a[i] = m.values[i];
    }
    const double s0 = a[0] * a[5] - a[4] * a[1];
    const double s1 = a[0] * a[6] - a[4] * a[2];
    const double s2 = a[0] * a[7] - a[4] * a[3];
    const double s3 = a[1] * a[6] - a[5] * a[2];
    const double s4 = a[1] * a[7] - a[5] * a[3];
    const double s5 = a[2] * a[7] - a[6] * a[3];
    const double c5 = a[10] * a[15] - a[14] * a[11];
    const double c4 = a[9] * a[15] - a[13] * a[11];
    const double c3 = a[9] * a[14] - a[13] * a[10];
    const double c2 = a[8] * a[15] - a[12] * a[11];
    const double c1 = a[8] * a[14] - a[12] * a[10];
    const double c0 = a[8] * a[13] - a[12] * a[9];

    // Each minor of the top rows meets the one of the bottom rows on the other two columns.
    // Scaling x, y and z by 2 gives s0 = 4 and c5 = 2, so det is 8 and the first cell of the
    // inverse is 2 * 2 / 8 = 0.5.
    const double det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    // Written before the singularity test, so the caller gets it on failure too.
    if (determinant) {
        *determinant = static_cast<float>(det);
    }
    if (det == 0.0 || !std::isfinite(det)) {
        return std::nullopt;
    }
    const double inv = 1.0 / det;
    const double r[16] = {
        (a[5] * c5 - a[6] * c4 + a[7] * c3) * inv,     (-a[1] * c5 + a[2] * c4 - a[3] * c3) * inv,
        (a[13] * s5 - a[14] * s4 + a[15] * s3) * inv,  (-a[9] * s5 + a[10] * s4 - a[11] * s3) * inv,

        (-a[4] * c5 + a[6] * c2 - a[7] * c1) * inv,    (a[0] * c5 - a[2] * c2 + a[3] * c1) * inv,
        (-a[12] * s5 + a[14] * s2 - a[15] * s1) * inv, (a[8] * s5 - a[10] * s2 + a[11] * s1) * inv,

        (a[4] * c4 - a[5] * c2 + a[7] * c0) * inv,     (-a[0] * c4 + a[1] * c2 - a[3] * c0) * inv,
        (a[12] * s4 - a[13] * s2 + a[15] * s0) * inv,  (-a[8] * s4 + a[9] * s2 - a[11] * s0) * inv,

        (-a[4] * c3 + a[5] * c1 - a[6] * c0) * inv,    (a[0] * c3 - a[1] * c1 + a[2] * c0) * inv,
        (-a[12] * s3 + a[13] * s1 - a[14] * s0) * inv, (a[8] * s3 - a[9] * s1 + a[10] * s0) * inv,
    };
    Matrix out;
    for (int i = 0; i < 16; ++i) {
        out.values[i] = static_cast<float>(r[i]);
        // A cell may be finite in double and still overflow float, so the test follows the
        // narrowing.
        if (!std::isfinite(out.values[i])) {
            return std::nullopt;
        }
    }
    return out;
}

// A quarter turn about y has y * y = y * w = 0.5, giving r(0, 0) = 0 and r(0, 2) = -1, the same as
// matrixRotationY.
Matrix matrixRotationQuaternion(const Quaternion& q) {
    Matrix r;
    r(0, 0) = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    r(0, 1) = 2.0f * (q.x * q.y + q.z * q.w);
    r(0, 2) = 2.0f * (q.x * q.z - q.y * q.w);
    r(1, 0) = 2.0f * (q.x * q.y - q.z * q.w);
    r(1, 1) = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    r(1, 2) = 2.0f * (q.y * q.z + q.x * q.w);
    r(2, 0) = 2.0f * (q.x * q.z + q.y * q.w);
    r(2, 1) = 2.0f * (q.y * q.z - q.x * q.w);
    r(2, 2) = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    return r;
}

Matrix matrixRotationY(float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    Matrix r;
    r(0, 0) = c;
    r(0, 2) = -s;
    r(2, 0) = s;
    r(2, 2) = c;
    return r;
}

Matrix matrixPerspectiveFovLH(float fovY, float aspect, float zn, float zf) {
    const float ys = 1.0f / std::tan(fovY * 0.5f);
    const float xs = ys / aspect;
    // zn and zf must differ. With 1 and 5, q is 1.25: depth 1 maps to 1.25 - 1.25 = 0, and depth 5
    // to (6.25 - 1.25) / 5 = 1.
    const float q = zf / (zf - zn);
    Matrix r;
    r(0, 0) = xs;
    r(1, 1) = ys;
    r(2, 2) = q;
    r(2, 3) = 1.0f;
    r(3, 2) = -zn * q;
    // Clears the identity's 1, so that w is exactly the view depth.
    r(3, 3) = 0.0f;
    return r;
}

} // namespace math
