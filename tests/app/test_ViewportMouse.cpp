#include "app/view/EditorPort.h"
#include "app/view/ViewportCoordinates.h"
#include "app/view/ViewportForm.h"
#include "app/view/ViewportMouse.h"
#include "editor/controller/CameraController.h"
#include "editor/controller/ViewCamera.h"
#include "renderer/helpers/RenderTarget.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace tamblo;
using ::testing::ElementsAre;

namespace {

constexpr float kTolerance = 1e-3f;

// A viewport of 400x300 pixels at screen (100, 50) in a view whose client origin is at
// screen (10, 20).
class FakeForm : public ViewportForm {
public:
    void viewScreenOrigin(int& x, int& y) const override {
        x = 10;
        y = 20;
    }
    ScreenRect viewportScreenRect() const override { return {100, 50, 500, 350}; }
    bool addStaticChecked() const override { return addStatic; }
    bool addThingChecked() const override { return addThing; }
    std::string selectedStaticClass() const override { return "road"; }
    std::string selectedThingClass() const override { return "tree"; }
    void refreshStatus() override { ++refreshes; }

    bool addStatic = false;
    bool addThing = false;
    int refreshes = 0;
};

// Records the operations; a real camera controller on a real camera.
class FakeEditor : public EditorPort {
public:
    FakeEditor() : camera_(new trelis::ViewCamera(target_)) {
        camera_->addRef();
        controller_.setCamera(camera_);
        resetCamera();
        controller_.setOrbitDistance(80.0f);
    }
    ~FakeEditor() override { camera_->release(); }

    EditorStatus status() const override { return state; }
    void setMousePosition(ViewportPoint point) override { positions.push_back(point); }
    void pickNow() override { calls.push_back("pickNow"); }
    trelis::CameraController& cameraController() override { return controller_; }
    void resetCamera() override { camera_->setLocal(math::matrixTranslation(0.0f, 0.0f, -80.0f)); }
    void setMode(int mode) override { state.mode = mode; }
    void setOverlaysEnabled(bool) override {}
    void createStatic(const std::string& className) override {
        calls.push_back("createStatic " + className);
    }
    void createThing(const std::string& className) override {
        calls.push_back("createThing " + className);
    }
    void linkClick() override { calls.push_back("linkClick"); }
    void flipLinkTag(float, float, float) override {}
    void unlinkLinkTag() override {}
    void selectOtherSide() override {}
    void turnThing(float) override {}
    void deleteHovered() override {}
    void renameHovered() override {}
    void endDrag() override { ++dragEnds; }
    void undo() override {}
    void redo() override {}
    std::optional<float> focusView() override { return std::nullopt; }
    void dragStatic(ViewportPoint previous, ViewportPoint current, float zoom) override {
        calls.push_back("dragStatic");
        drags.push_back({previous, current});
        dragZoom = zoom;
    }

    const math::Matrix& camera() const { return camera_->local(); }

    EditorStatus state;
    std::vector<ViewportPoint> positions;
    std::vector<std::string> calls;
    int dragEnds = 0;
    std::vector<std::pair<ViewportPoint, ViewportPoint>> drags;
    float dragZoom = 0.0f;

private:
    trelis::RenderTarget target_;
    trelis::ViewCamera* camera_;
    trelis::CameraController controller_;
};

class ViewportMouseTest : public ::testing::Test {
protected:
    ViewportMouseTest() { mouse.setEditor(&editor); }

    // An event at the viewport's pixel (px, py), given in view client pixels.
    static ViewportMouse::Event at(int px, int py) { return {100 + px - 10, 50 + py - 20}; }
    static ViewportMouse::Event right(int px, int py, bool shift = false, bool control = false) {
        ViewportMouse::Event event = at(px, py);
        event.rightDown = true;
        event.shift = shift;
        event.control = control;
        return event;
    }

    FakeForm form;
    FakeEditor editor;
    ViewportMouse mouse{form};
};

TEST(ViewportCoordinates, MapsEdgesCentreAndTheTwoPixelOffset) {
    const ScreenRect rect{100, 50, 500, 350}; // halfW 200, halfH 150
    struct Case {
        int x, y;
        float vx, vy;
    };
    for (const Case c : {Case{100, 50, -1.0f, (2.0f - 150.0f) / 150.0f}, Case{300, 198, 0.0f, 0.0f},
                         Case{499, 349, 199.0f / 200.0f, 151.0f / 150.0f}}) {
        const auto point = viewportPointInside(c.x, c.y, rect);
        ASSERT_TRUE(point) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(point->x, c.vx);
        EXPECT_FLOAT_EQ(point->y, c.vy);
    }
    EXPECT_FALSE(viewportPointInside(99, 100, rect));
    EXPECT_FALSE(viewportPointInside(500, 100, rect));
    EXPECT_FALSE(viewportPointInside(200, 350, rect));
    // Outside still has coordinates for the last mouse position of a drag.
    EXPECT_FLOAT_EQ(viewportCoordinates(700, 198, rect)->x, 2.0f);
    // A viewport too small to halve has none.
    EXPECT_FALSE(viewportCoordinates(100, 50, {100, 50, 101, 51}));
}

TEST_F(ViewportMouseTest, RightDragFromCentreToEdgeTurnsNinetyDegreesAboutTheOrbitPoint) {
    // Centre of the viewport (y includes the 2-pixel offset), then halfway, a quarter
    // of the width, and on to the right edge, which adds nothing.
    mouse.rightButtonDown(right(200, 148));
    mouse.mouseMove(right(250, 148));
    mouse.mouseMove(right(300, 148));
    const math::Matrix quarter = editor.camera();
    mouse.mouseMove(right(399, 148));
    const math::Matrix& m = editor.camera();
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(m.values[i], quarter.values[i], kTolerance) << i;
    // Turned about the up axis: forward is now along -x or +x, up unchanged, and the
    // point 80 ahead (the origin) still ahead of it at the same distance.
    EXPECT_NEAR(std::fabs(m(2, 0)), 1.0f, kTolerance);
    EXPECT_NEAR(m(2, 2), 0.0f, kTolerance);
    EXPECT_NEAR(m(1, 1), 1.0f, kTolerance);
    const math::Vector3 ahead = m.row3(3) + 80.0f * m.row3(2);
    EXPECT_NEAR(ahead.x, 0.0f, kTolerance);
    EXPECT_NEAR(ahead.y, 0.0f, kTolerance);
    EXPECT_NEAR(ahead.z, 0.0f, kTolerance);
}

TEST_F(ViewportMouseTest, ShiftDragDownByHalfTheHeightMovesFiftyForward) {
    mouse.rightButtonDown(right(200, 148, true));
    mouse.mouseMove(right(200, 298, true));
    EXPECT_NEAR(editor.camera()(3, 2), -30.0f, kTolerance);
    EXPECT_NEAR(mouse.zoomDistance(), 30.0f, kTolerance);
    // The orbit distance follows the zoom distance at the next event; nothing turned.
    mouse.mouseMove(right(200, 298, true));
    EXPECT_NEAR(editor.cameraController().orbitDistance(), 30.0f, kTolerance);
    EXPECT_NEAR(editor.camera()(2, 2), 1.0f, kTolerance);
}

TEST_F(ViewportMouseTest, ControlWinsOverShiftAndPansWithTheScene) {
    mouse.rightButtonDown(right(200, 148, true, true));
    // A quarter of the width right and a third of the height down.
    mouse.mouseMove(right(300, 198, true, true));
    const math::Matrix& m = editor.camera();
    EXPECT_NEAR(m(3, 0), -0.5f * 80.0f, kTolerance);
    EXPECT_NEAR(m(3, 1), (50.0f / 150.0f) * 80.0f, kTolerance);
    EXPECT_NEAR(m(3, 2), -80.0f, kTolerance);
    EXPECT_NEAR(mouse.zoomDistance(), 80.0f, kTolerance);
}

TEST_F(ViewportMouseTest, EventsOutsideTheViewportChangeNothing) {
    mouse.rightButtonDown(right(200, 148));
    const math::Matrix before = editor.camera();
    const int refreshes = form.refreshes;
    const std::size_t positions = editor.positions.size();
    for (const ViewportMouse::Event event : {right(-1, 100), right(400, 100), right(100, 300)}) {
        mouse.mouseMove(event);
        mouse.rightButtonDown(event);
        mouse.leftButtonDown(event);
        mouse.leftButtonUp(event);
    }
    EXPECT_EQ(editor.camera(), before);
    EXPECT_EQ(form.refreshes, refreshes);
    EXPECT_EQ(editor.positions.size(), positions);
    EXPECT_TRUE(editor.calls.empty());
}

TEST_F(ViewportMouseTest, ClicksLinkOnReleaseAndOnAnArmedPress) {
    ViewportMouse::Event left = at(100, 100);
    left.leftDown = true;
    mouse.leftButtonDown(left);       // armed at construction: links
    mouse.leftButtonUp(at(100, 100)); // links, arms
    mouse.mouseMove(at(101, 100));    // a move without the button disarms
    mouse.leftButtonDown(left);       // no link
    mouse.mouseMove(left);            // a move with the button held arms again
    mouse.leftButtonUp(at(100, 100)); // links
    // Each move picks what is under the pointer.
    EXPECT_THAT(editor.calls,
                ElementsAre("linkClick", "linkClick", "pickNow", "pickNow", "linkClick"));
    mouse.leftButtonDown(left); // armed by the release: links
    EXPECT_EQ(editor.calls.size(), 6u);
    // No press link while an "Add" box is checked; the release creates in create mode.
    editor.calls.clear();
    form.addStatic = true;
    mouse.leftButtonUp(at(100, 100));
    mouse.leftButtonDown(left);
    form.addStatic = false;
    form.addThing = true;
    mouse.leftButtonUp(at(100, 100));
    editor.state.mode = EditorStatus::linkMode;
    mouse.leftButtonUp(at(100, 100));
    EXPECT_THAT(editor.calls, ElementsAre("linkClick", "createStatic road", "linkClick",
                                          "createThing tree", "linkClick"));
}

TEST_F(ViewportMouseTest, LeftDragMovesTheHoveredStaticOnlyInCreateModeWithoutAddBoxes) {
    ViewportMouse::Event left = at(200, 148);
    left.leftDown = true;
    mouse.mouseMove(left);
    editor.state.hoveredStatic = EditorStatus::Entity{"road000", "road"};
    left.x += 40;
    mouse.mouseMove(left);
    ASSERT_EQ(editor.drags.size(), 1u);
    EXPECT_FLOAT_EQ(editor.drags[0].first.x, 0.0f);
    EXPECT_FLOAT_EQ(editor.drags[0].second.x, 0.2f);
    EXPECT_FLOAT_EQ(editor.dragZoom, 80.0f);
    form.addThing = true;
    mouse.mouseMove(left);
    form.addThing = false;
    editor.state.mode = EditorStatus::linkMode;
    mouse.mouseMove(left);
    EXPECT_EQ(editor.drags.size(), 1u);
    // A drag goes by what the last frame hovered; the pick after it by the moved pointer.
    EXPECT_THAT(editor.calls,
                ElementsAre("pickNow", "dragStatic", "pickNow", "pickNow", "pickNow"));
    // The release ends the drag's step, wherever the pointer is.
    EXPECT_EQ(editor.dragEnds, 0);
    mouse.leftButtonUp(at(-1, 100));
    EXPECT_EQ(editor.dragEnds, 1);
}

} // namespace
