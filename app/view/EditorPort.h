#pragma once

#include "app/view/EditorStatus.h"
#include "app/view/ViewportCoordinates.h"

#include <optional>
#include <string>

namespace trelis {
class CameraController;
}

namespace tamblo {

// The editor controller as the form view uses it: its state for the enable
// rules and status texts, the mouse position, the camera controller and every
// editing operation.
class EditorPort {
public:
    virtual ~EditorPort() = default;

    virtual EditorStatus status() const = 0;
    virtual void setMousePosition(ViewportPoint point) = 0;
    // What lies under the mouse position now becomes the hovered objects.
    virtual void pickNow() = 0;
    virtual trelis::CameraController& cameraController() = 0;
    // The camera back at its start: identity turn, position (0, 0, -80).
    virtual void resetCamera() = 0;

    virtual void setMode(int mode) = 0;
    // Tag tripods are drawn while the overlay list is enabled.
    virtual void setOverlaysEnabled(bool enabled) = 0;
    virtual void createStatic(const std::string& className) = 0;
    virtual void createThing(const std::string& className) = 0;
    virtual void linkClick() = 0;
    virtual void flipLinkTag(float fx, float fy, float fz) = 0;
    virtual void unlinkLinkTag() = 0;
    virtual void selectOtherSide() = 0;
    virtual void turnThing(float angle) = 0;
    virtual void deleteHovered() = 0;
    virtual void renameHovered() = 0;
    // The new zoom distance when the camera was moved onto a target.
    virtual std::optional<float> focusView() = 0;
    virtual void dragStatic(ViewportPoint previous, ViewportPoint current, float zoomDistance) = 0;
    // The drag's button went up: the drag is one step of the history.
    virtual void endDrag() = 0;
    virtual void undo() = 0;
    virtual void redo() = 0;
};

} // namespace tamblo
