#pragma once

#include "platform/math/Matrix.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace math::test {

// Compares every element of m with the 16 expected values, row by row.
inline ::testing::AssertionResult matrixNear(const Matrix& m, std::initializer_list<float> expected,
                                             float tolerance = 1e-5f) {
    int i = 0;
    for (float e : expected) {
        if (std::abs(m.values[i] - e) > tolerance) {
            return ::testing::AssertionFailure() << "element (" << i / 4 << ", " << i % 4 << ") is "
                                                 << m.values[i] << ", expected " << e;
        }
        ++i;
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult matrixNear(const Matrix& m, const Matrix& expected,
                                             float tolerance = 1e-5f) {
    const float* v = expected.values;
    return matrixNear(m,
                      {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11],
                       v[12], v[13], v[14], v[15]},
                      tolerance);
}

inline void expectVectorNear(const Vector3& v, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(v.x, expected.x, tolerance);
    EXPECT_NEAR(v.y, expected.y, tolerance);
    EXPECT_NEAR(v.z, expected.z, tolerance);
}

} // namespace math::test
