/*
 * Turns mouse events over the viewport into camera moves and editor actions. Handlers map the
 * client pixel to a viewport point and leave the camera and the picks alone when there is none or
 * no editor is set. Drags are measured from lastX_ and lastY_, and zoomDistance_ carries the orbit
 * distance from one event to the next, also scaling pans and static drags. clickArmed_ decides
 * whether a press links at once or leaves that to the release.
 */
#include "app/view/ViewportMouse.h"

#include "app/view/EditorPort.h"
#include "app/view/ViewportForm.h"
#include "editor/controller/CameraController.h"

#include <algorithm>
#include <cmath>

namespace tamblo {

// The viewport rectangle is in screen pixels, so the client position is shifted by the view's
// screen origin before the test.
std::optional<ViewportPoint> ViewportMouse::inside(int clientX, int clientY) const {
    int originX = 0;
    int originY = 0;
    form_.viewScreenOrigin(originX, originY);
    return viewportPointInside(clientX + originX, clientY + originY, form_.viewportScreenRect());
}

// For the previous pixel, which need not lie in the viewport: lastX_ and lastY_ start at 0, 0.
std::optional<ViewportPoint> ViewportMouse::anywhere(int clientX, int clientY) const {
    int originX = 0;
    int originY = 0;
    form_.viewScreenOrigin(originX, originY);
    return viewportCoordinates(clientX + originX, clientY + originY, form_.viewportScreenRect());
}

void ViewportMouse::rightButtonDown(const Event& event) {
    const std::optional<ViewportPoint> point = inside(event.x, event.y);
    if (!point || !editor_)
        return;
    editor_->setMousePosition(*point);
    trelis::CameraController& camera = editor_->cameraController();
    camera.setOrbitDistance(zoomDistance_);
    if (!event.shift && !event.control)
        camera.beginRotate(point->x, point->y);
    lastX_ = event.x;
    lastY_ = event.y;
    form_.refreshStatus();
}

void ViewportMouse::mouseMove(const Event& event) {
    // Set before the viewport test, so moves outside count too. A move with the button up disarms
    // the next press; that click then links on release only.
    clickArmed_ = event.leftDown;
    const std::optional<ViewportPoint> point = inside(event.x, event.y);
    if (!point || !editor_)
        return;
    editor_->setMousePosition(*point);
    trelis::CameraController& camera = editor_->cameraController();
    camera.setOrbitDistance(zoomDistance_);
    const std::optional<ViewportPoint> last = anywhere(lastX_, lastY_);
    if (event.rightDown && last) {
        if (event.control) {
            // Scaled by distance: at 80, a pointer step of 0.1 in x shifts the camera by -8.
            camera.translate(-(point->x - last->x) * zoomDistance_,
                             (point->y - last->y) * zoomDistance_, 0.0f);
        } else if (event.shift) {
            // A step of 0.2 gives forward 10, taking the distance from 80 to 70. The camera
            // controller receives the new distance with the next event.
            const float forward = (point->y - last->y) * kZoomPerHalfHeight;
            zoomDistance_ -= forward;
            camera.translate(0.0f, 0.0f, forward);
        } else {
            camera.rotate(point->x, point->y);
        }
    }
    const EditorStatus status = editor_->status();
    if (event.leftDown && !form_.addStaticChecked() && !form_.addThingChecked() &&
        status.mode == EditorStatus::createMode && status.hoveredStatic && last)
        editor_->dragStatic(*last, *point, zoomDistance_);
    // The frame drawn next shows what is under the pointer now (a drag went by what the last
    // frame found, the static it moves being under the pointer again after the move).
    editor_->pickNow();
    // Stored after use, and only for moves inside, so a drag that leaves and returns continues
    // from the last inside pixel.
    lastX_ = event.x;
    lastY_ = event.y;
    form_.refreshStatus();
}

void ViewportMouse::wheel(const Event& event, int eighths) {
    const std::optional<ViewportPoint> point = inside(event.x, event.y);
    if (!point || !editor_ || eighths == 0)
        return;
    const float notches = static_cast<float>(eighths) / 120.0f;
    // The distance can reach zero or below, hence the absolute value and the minimum. At 80 one
    // notch moves 12 and leaves 68; at 4 the share is 0.6, so the step is 1.
    const float step = std::max(std::abs(zoomDistance_) * kWheelZoomShare, kMinimumWheelStep);
    const float forward = notches * step;
    zoomDistance_ -= forward;
    trelis::CameraController& camera = editor_->cameraController();
    camera.setOrbitDistance(zoomDistance_);
    camera.translate(0.0f, 0.0f, forward);
    form_.refreshStatus();
}

void ViewportMouse::leftButtonDown(const Event& event) {
    const std::optional<ViewportPoint> point = inside(event.x, event.y);
    if (!point || !editor_)
        return;
    editor_->setMousePosition(*point);
    // Still armed only if no plain move came since the last release, as in the second press of a
    // double click.
    if (clickArmed_ && !form_.addStaticChecked() && !form_.addThingChecked())
        editor_->linkClick();
    clickArmed_ = false;
    form_.refreshStatus();
}

void ViewportMouse::leftButtonUp(const Event& event) {
    // Arming and ending the drag come before the viewport test, so a release outside still
    // finishes a drag.
    clickArmed_ = true;
    if (editor_)
        editor_->endDrag();
    const std::optional<ViewportPoint> point = inside(event.x, event.y);
    if (!point || !editor_)
        return;
    editor_->setMousePosition(*point);
    editor_->linkClick();
    if (editor_->status().mode == EditorStatus::createMode) {
        if (form_.addStaticChecked())
            editor_->createStatic(form_.selectedStaticClass());
        if (form_.addThingChecked())
            editor_->createThing(form_.selectedThingClass());
    }
    form_.refreshStatus();
}

} // namespace tamblo
