#include "platform/math/Matrix.h"

#include "MatrixExpect.h"

#include <gtest/gtest.h>

#include <numbers>

namespace math {
namespace {

using test::expectVectorNear;
using test::matrixNear;

constexpr float halfPi = std::numbers::pi_v<float> / 2.0f;

TEST(Matrix, ElementAccessIsRowMajorWithPositionInRowThree) {
    const Matrix t = matrixTranslation(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(t(3, 0), 1.0f);
    EXPECT_EQ(t.values[13], 2.0f);
    EXPECT_EQ(t.row3(3), (Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(Matrix{}, matrixIdentity());
}

TEST(Matrix, MultiplyAppliesLeftOperandFirst) {
    const Matrix move = matrixTranslation(1.0f, 0.0f, 0.0f);
    const Matrix turn = matrixRotationY(halfPi);
    // Move to (1,0,0), then turn +x onto -z.
    expectVectorNear(vec3TransformCoord({}, move * turn), {0.0f, 0.0f, -1.0f});
    // Turn the origin (no effect), then move.
    expectVectorNear(vec3TransformCoord({}, turn * move), {1.0f, 0.0f, 0.0f});

    const Matrix a{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}};
    const Matrix b{{2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 1, 1, 1, 1}};
    EXPECT_TRUE(matrixNear(matrixMultiply(a, b),
                           {6, 10, 16, 4, 18, 26, 36, 8, 30, 42, 56, 12, 42, 58, 76, 16}));
}

TEST(Matrix, InverseTimesMatrixIsIdentity) {
    // Scale (2, 4, 0.5), turned about y, moved to (3, -1, 7): inverse known by hand for the simple
    // case.
    Matrix scaleMove = matrixTranslation(3.0f, -1.0f, 7.0f);
    scaleMove(0, 0) = 2.0f;
    scaleMove(1, 1) = 4.0f;
    scaleMove(2, 2) = 0.5f;
    float det = 0.0f;
    const auto inverse = matrixInverse(scaleMove, &det);
    ASSERT_TRUE(inverse);
    EXPECT_FLOAT_EQ(det, 4.0f);
    EXPECT_TRUE(
        matrixNear(*inverse, {0.5f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, 2, 0, -1.5f, 0.25f, -14, 1}));

    const Matrix general = scaleMove * matrixRotationY(0.7f) *
                           matrixRotationQuaternion({0.1f, 0.2f, 0.3f, 0.9f}) *
                           Matrix{{1, 0, 0, 0.1f, 0, 1, 0, 0.2f, 0, 0, 1, 0.3f, 0, 0, 0, 1}};
    const auto generalInverse = matrixInverse(general);
    ASSERT_TRUE(generalInverse);
    EXPECT_TRUE(matrixNear(*generalInverse * general, matrixIdentity(), 1e-4f));
    EXPECT_TRUE(matrixNear(general * *generalInverse, matrixIdentity(), 1e-4f));
}

TEST(Matrix, SingularMatrixHasNoInverse) {
    const Matrix cases[] = {
        Matrix{{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        Matrix{{1, 2, 3, 4, 1, 2, 3, 4, 0, 0, 1, 0, 0, 0, 0, 1}}, // two equal rows
        Matrix{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 5, 6, 7, 1}}, // flattened z axis
    };
    for (const Matrix& m : cases) {
        float det = 1.0f;
        EXPECT_FALSE(matrixInverse(m, &det));
        EXPECT_EQ(det, 0.0f);
    }
}

TEST(Matrix, RotationYByNinetyDegrees) {
    EXPECT_TRUE(
        matrixNear(matrixRotationY(halfPi), {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1}));
    expectVectorNear(vec3TransformNormal({0.0f, 0.0f, 1.0f}, matrixRotationY(halfPi)),
                     {1.0f, 0.0f, 0.0f});
}

TEST(Matrix, RotationQuaternionUsesRawComponents) {
    const float s = std::numbers::sqrt2_v<float> / 2.0f;
    // 90 degrees about z: x onto y, y onto -x.
    EXPECT_TRUE(matrixNear(matrixRotationQuaternion({0.0f, 0.0f, s, s}),
                           {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
    // Not normalised: (1, 2, 3, 4) goes into the formula as it is.
    EXPECT_TRUE(matrixNear(matrixRotationQuaternion({1.0f, 2.0f, 3.0f, 4.0f}),
                           {-25, 28, -10, 0, -20, -19, 20, 0, 22, 4, -9, 0, 0, 0, 0, 1}));
}

TEST(Matrix, PerspectiveFovLHRows) {
    // fov 90 degrees: ys = 1; aspect 2: xs = 0.5; near 1, far 3: q = 1.5.
    const Matrix p = matrixPerspectiveFovLH(halfPi, 2.0f, 1.0f, 3.0f);
    EXPECT_TRUE(matrixNear(p, {0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1.5f, 1, 0, 0, -1.5f, 0}));
    // Near plane maps to depth 0, far plane to 1.
    expectVectorNear(vec3TransformCoord({0.0f, 1.0f, 1.0f}, p), {0.0f, 1.0f, 0.0f});
    expectVectorNear(vec3TransformCoord({6.0f, 0.0f, 3.0f}, p), {1.0f, 0.0f, 1.0f});
}

TEST(Matrix, TransformCoordDividesByWAndNormalIgnoresPosition) {
    Matrix m = matrixTranslation(10.0f, 20.0f, 30.0f);
    m(3, 3) = 2.0f;
    expectVectorNear(vec3TransformCoord({2.0f, 4.0f, 6.0f}, m), {6.0f, 12.0f, 18.0f});
    expectVectorNear(vec3TransformNormal({2.0f, 4.0f, 6.0f}, m), {2.0f, 4.0f, 6.0f});
    const Vector4 h = vec4Transform({2.0f, 4.0f, 6.0f, 1.0f}, m);
    EXPECT_EQ(h, (Vector4{12.0f, 24.0f, 36.0f, 2.0f}));
}

} // namespace
} // namespace math
