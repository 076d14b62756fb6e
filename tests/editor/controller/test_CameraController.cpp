/*
 * Checks the camera controller's arcball turning and its moves along the camera's own axes on a
 * real camera, with no window or renderer involved. A drag is one beginRotate followed by rotate
 * calls, each giving the pointer's position in viewport coordinates; the results are read back
 * from the camera's local matrix, whose rows are right, up, forward and position. The last test
 * runs the same calls with no camera set.
 */
#include "editor/controller/CameraController.h"

#include "editor/controller/ViewCamera.h"
#include "renderer/helpers/RenderTarget.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace trelis;

namespace {

// The default tolerance suits unit axes; positions 80 units from the orbit point scale up the
// rounding of an axis, so callers loosen it for them.
void expectNear(const math::Vector3& actual, const math::Vector3& expected,
                float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A camera at (0, 0, -80) looking along +z, orbiting 80 units ahead, as the view sets it up.
class CameraControllerTest : public ::testing::Test {
protected:
    CameraControllerTest() : camera(target) {
        camera.setLocal(math::matrixTranslation(0.0f, 0.0f, -80.0f));
        controller.setCamera(&camera);
        controller.setOrbitDistance(80.0f);
    }

    // Starts at the viewport centre and stays on its horizontal axis; the xs are positions, not
    // steps, so {0.25, 0.5} ends at 0.5.
    void drag(const std::vector<float>& xs) {
        controller.beginRotate(0.0f, 0.0f);
        for (float x : xs) {
            controller.rotate(x, 0.0f);
        }
    }

    // Declaration order matters: the camera is constructed from the target, and the controller,
    // which holds a pointer to the camera, is destroyed first.
    RenderTarget target;
    ViewCamera camera;
    CameraController controller;
};

} // namespace

TEST(CameraControllerArcball, PointsInsideLieOnTheSphereAndPointsOutsideOnItsRim) {
    CameraController controller;
    expectNear(controller.arcballVector(0.0f, 0.0f), {0.0f, 0.0f, 1.0f});
    expectNear(controller.arcballVector(0.25f, 0.0f), {0.5f, 0.0f, std::sqrt(0.75f)});
    // Viewport y grows downwards, the arcball's upwards.
    expectNear(controller.arcballVector(0.0f, 0.25f), {0.0f, -0.5f, std::sqrt(0.75f)});
    const float r = std::sqrt(0.5f);
    // Far outside the sphere: (1, 1) doubles to (2, -2), which is scaled back to length one with
    // no depth left.
    expectNear(controller.arcballVector(1.0f, 1.0f), {r, -r, 0.0f});
}

TEST_F(CameraControllerTest, DragFromTheCentreToTheRightEdgeTurnsAQuarterAboutTheOrbitPoint) {
    // The rim is reached at 0.5, where the arc from (0, 0, 1) to (1, 0, 0) is a quarter turn; 0.75
    // and 1.0 add nothing.
    drag({0.125f, 0.25f, 0.375f, 0.5f, 0.75f, 1.0f});
    const math::Matrix& m = camera.local();
    expectNear(m.row3(0), {0.0f, 0.0f, -1.0f});
    expectNear(m.row3(1), {0.0f, 1.0f, 0.0f});
    expectNear(m.row3(2), {1.0f, 0.0f, 0.0f});
    // The origin, 80 units ahead at the start, is still 80 units ahead.
    expectNear(m.row3(3), {-80.0f, 0.0f, 0.0f}, 1e-3f);
}

TEST_F(CameraControllerTest, MovingFurtherOutOnTheRimTurnsNoMore) {
    drag({0.5f});
    const math::Matrix atRim = camera.local();
    controller.rotate(0.75f, 0.0f);
    controller.rotate(1.0f, 0.0f);
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(camera.local().values[i], atRim.values[i], 1e-4f) << i;
    }
}

TEST_F(CameraControllerTest, BeginRotateKeepsTheStartingMatrixAndTheRotationSoFar) {
    drag({0.5f});
    const math::Quaternion afterFirst = controller.rotation();
    const math::Matrix turned = camera.local();
    controller.beginRotate(0.0f, 0.0f);
    EXPECT_EQ(controller.savedMatrix(), turned);
    controller.rotate(0.0f, 0.0f);
    // A step of no arc leaves the rotation as it was at the start of the drag.
    EXPECT_NEAR(controller.rotation().x, afterFirst.x, 1e-6f);
    EXPECT_NEAR(controller.rotation().y, afterFirst.y, 1e-6f);
    EXPECT_NEAR(controller.rotation().w, afterFirst.w, 1e-6f);
}

TEST_F(CameraControllerTest, TranslateMovesAlongTheCameraAxesAndKeepsTheOrbitDistance) {
    drag({0.5f}); // now looking along +x, its right axis is -z
    const math::Vector3 start = camera.local().row3(3);
    controller.translate(2.0f, 3.0f, 5.0f);
    // Right is (0, 0, -1), up (0, 1, 0) and forward (1, 0, 0), so 2 right, 3 up and 5 forward sum
    // to (5, 3, -2).
    expectNear(camera.local().row3(3), start + math::Vector3{5.0f, 3.0f, -2.0f}, 1e-3f);
    EXPECT_EQ(controller.orbitDistance(), 80.0f);
}

TEST(CameraControllerWithoutCamera, DoesNothing) {
    CameraController controller;
    controller.beginRotate(0.2f, 0.1f);
    controller.rotate(0.4f, 0.1f);
    controller.translate(1.0f, 1.0f, 1.0f);
    EXPECT_EQ(controller.rotation(), math::Quaternion{});
    EXPECT_EQ(controller.savedMatrix(), math::Matrix{});
}
