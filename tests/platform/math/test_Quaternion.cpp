#include "platform/math/Matrix.h"

#include "MatrixExpect.h"

#include <gtest/gtest.h>

#include <numbers>

namespace math {
namespace {

using test::expectVectorNear;
using test::matrixNear;

TEST(Quaternion, MultiplyIsFirstRotationThenSecond) {
    const float s = std::numbers::sqrt2_v<float> / 2.0f;
    const Quaternion aboutY{0.0f, s, 0.0f, s}; // 90 degrees: +x onto -z
    const Quaternion aboutX{s, 0.0f, 0.0f, s}; // 90 degrees: -z onto +y

    const Quaternion both = quaternionMultiply(aboutY, aboutX);
    EXPECT_NEAR(both.x, 0.5f, 1e-6f);
    EXPECT_NEAR(both.y, 0.5f, 1e-6f);
    EXPECT_NEAR(both.z, 0.5f, 1e-6f);
    EXPECT_NEAR(both.w, 0.5f, 1e-6f);
    expectVectorNear(vec3TransformNormal({1.0f, 0.0f, 0.0f}, matrixRotationQuaternion(both)),
                     {0.0f, 1.0f, 0.0f});

    const Matrix ry = matrixRotationQuaternion(aboutY);
    const Matrix rx = matrixRotationQuaternion(aboutX);
    EXPECT_TRUE(matrixNear(matrixRotationQuaternion(both), ry * rx));
    EXPECT_FALSE(matrixNear(matrixRotationQuaternion(both), rx * ry));
}

TEST(Quaternion, IdentityIsNeutral) {
    const Quaternion q{0.1f, -0.4f, 0.3f, 0.8f};
    EXPECT_EQ(quaternionMultiply(Quaternion{}, q), q);
    EXPECT_EQ(quaternionMultiply(q, Quaternion{}), q);
}

} // namespace
} // namespace math
