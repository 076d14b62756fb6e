/*
 * Checks the directions a view camera gives for viewport points, and its life as a portal that
 * renders into a target. The camera is handed only the target; it reaches the portal and
 * visibility contexts through the global registry, so the tests register those before activating
 * it. A probe stands in for the scene and records the state it sees during a pass, which the test
 * compares with the state before and after.
 */
#include "editor/controller/ViewCamera.h"

#include "engine/records/ContextKeys.h"
#include "engine/records/ContextRegistry.h"
#include "engine/records/FrameStep.h"
#include "renderer/PortalContext.h"
#include "renderer/VisibilityContext.h"
#include "renderer/helpers/RenderTarget.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace trelis;

namespace {

// This is 54 degrees, so the half-angle used below is 27 degrees, with a tangent of about 0.51.
constexpr float fov = 0.3f * std::numbers::pi_v<float>;

// Notes, while the scene steps of a pass run, whether the target is active and which
// visibility group is current.
class SceneProbe : public FrameStep {
public:
    SceneProbe(const RenderTarget& target, VisibilityContext& visibility)
        : target_(target), visibility_(visibility) {}
    void run() override {
        ++passes;
        targetActive = target_.active();
        // Keeps the address, not a copy, so that the test can tell which group it was.
        current = &visibility_.current();
    }

    int passes = 0;
    bool targetActive = false;
    VisibilityGroup* current = nullptr;

private:
    const RenderTarget& target_;
    VisibilityContext& visibility_;
};

class ViewCameraTest : public ::testing::Test {
protected:
    ViewCameraTest() { target.setClear(false, 0, 0, 1.0f, 0); }
    // The registry holds pointers to locals of the test body, which are gone by now. Dropping it
    // keeps the next test from finding them.
    ~ViewCameraTest() override { ContextRegistry::destroy(); }

    RenderTarget target;
};

} // namespace

TEST_F(ViewCameraTest, PickDirectionGoesThroughTheViewportPointAndTurnsWithTheCamera) {
    ViewCamera camera(target);
    camera.setProjection(fov, 4.0f / 3.0f, 1.0f, 500.0f);
    // Each change of projection or placement is followed by update() before directions are asked
    // for.
    camera.update();

    const math::Vector3 ahead = camera.pickDirection(0.0f, 0.0f);
    EXPECT_EQ(ahead, (math::Vector3{0.0f, 0.0f, 1.0f}));

    // The right edge leans by the horizontal half-angle, the bottom edge by the vertical one.
    const math::Vector3 right = camera.pickDirection(1.0f, 0.0f);
    // About 0.51 * 4 / 3 = 0.68. Comparing ratios leaves the length of the direction out of the
    // check.
    EXPECT_NEAR(right.x / right.z, std::tan(fov / 2) * 4.0f / 3.0f, 1e-5);
    EXPECT_FLOAT_EQ(right.y, 0.0f);
    const math::Vector3 down = camera.pickDirection(0.0f, 1.0f);
    // Viewport y grows downwards while the world's y grows upwards, hence the minus sign.
    EXPECT_NEAR(down.y / down.z, -std::tan(fov / 2), 1e-5);

    // A camera turned a quarter about y and moved away looks along +x; the position row
    // does not change directions.
    math::Matrix turned = math::matrixRotationY(std::numbers::pi_v<float> / 2);
    turned.setRow3(3, {5.0f, 6.0f, 7.0f});
    camera.setLocal(turned);
    camera.update();
    const math::Vector3 turnedAhead = camera.pickDirection(0.0f, 0.0f);
    // Vectors are rows here, so straight ahead, (0, 0, 1), turns into row 2 of the matrix.
    EXPECT_NEAR(turnedAhead.x, turned(2, 0), 1e-6);
    EXPECT_NEAR(turnedAhead.y, turned(2, 1), 1e-6);
    EXPECT_NEAR(turnedAhead.z, turned(2, 2), 1e-6);
}

TEST_F(ViewCameraTest, WhileActiveItIsAPortalWhosePassRunsInsideItsTargetOnGroupZero) {
    VisibilityContext visibility;
    // Starts on a group other than zero, so that seeing group 0 in the probe shows that the pass
    // switched to it.
    visibility.setCurrent(visibility.group(2));
    SceneProbe scene(target, visibility);
    PortalContext portals(scene);
    ContextRegistry::instance().set(contextKey::portal, &portals);
    ContextRegistry::instance().set(contextKey::vis, &visibility);

    // Declared after both contexts, the camera is destroyed before them.
    ViewCamera camera(target);
    EXPECT_TRUE(portals.portals().empty());
    camera.activate();
    EXPECT_THAT(portals.portals(), testing::ElementsAre(&camera.portal()));

    // The request comes before run(), which then makes exactly one pass of the scene for this
    // portal.
    camera.portal().requestRender();
    portals.run();
    EXPECT_EQ(scene.passes, 1);
    EXPECT_TRUE(scene.targetActive);
    EXPECT_EQ(scene.current, &visibility.group(0));
    // The target is active only around the pass, not left so for whatever draws next.
    EXPECT_FALSE(target.active());

    camera.deactivate();
    EXPECT_TRUE(portals.portals().empty());
}

TEST_F(ViewCameraTest, ACameraReleasedWhileActiveLeavesThePortalContext) {
    VisibilityContext visibility;
    SceneProbe scene(target, visibility);
    PortalContext portals(scene);
    ContextRegistry::instance().set(contextKey::portal, &portals);

    // Allocated with new because the reference count governs its life: release() gives back the
    // one reference taken here. There is no deactivate() first, so leaving the portal context has
    // to come from the release itself.
    auto* camera = new ViewCamera(target);
    camera->addRef();
    camera->activate();
    camera->release();
    EXPECT_TRUE(portals.portals().empty());
}
