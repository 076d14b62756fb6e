#include "platform/math/Vector3.h"

#include <gtest/gtest.h>

namespace math {
namespace {

TEST(Vector3, NormalizeGivesUnitLengthAndKeepsZero) {
    const Vector3 n = vec3Normalize({3.0f, 0.0f, -4.0f});
    EXPECT_FLOAT_EQ(n.x, 0.6f);
    EXPECT_FLOAT_EQ(n.y, 0.0f);
    EXPECT_FLOAT_EQ(n.z, -0.8f);
    EXPECT_EQ(vec3Normalize({}), (Vector3{}));
}

TEST(Vector3, DotCrossLengthAndArithmetic) {
    const Vector3 a{1.0f, 2.0f, 3.0f};
    const Vector3 b{4.0f, -5.0f, 6.0f};
    EXPECT_EQ(dot(a, b), 12.0f);
    EXPECT_EQ(cross(a, b), (Vector3{27.0f, 6.0f, -13.0f}));
    EXPECT_EQ(cross(Vector3{1, 0, 0}, Vector3{0, 1, 0}), (Vector3{0, 0, 1}));
    EXPECT_FLOAT_EQ(length(Vector3{2.0f, 3.0f, 6.0f}), 7.0f);
    EXPECT_EQ(a + b, (Vector3{5.0f, -3.0f, 9.0f}));
    EXPECT_EQ(a - b, (Vector3{-3.0f, 7.0f, -3.0f}));
    EXPECT_EQ(2.0f * a, (Vector3{2.0f, 4.0f, 6.0f}));
    EXPECT_EQ(-a, (Vector3{-1.0f, -2.0f, -3.0f}));
}

} // namespace
} // namespace math
