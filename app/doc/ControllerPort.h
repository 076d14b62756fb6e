#pragma once

#include "app/doc/NameAsker.h"
#include "app/view/EditorPort.h"

#include <string>

namespace trelis {
class EditorController;
}

namespace tamblo {

// The form view's port onto the editor controller of the open level.
class ControllerPort final : public EditorPort {
public:
    // The controller is not owned; askName runs the name dialog on a name.
    ControllerPort(trelis::EditorController& controller, NameAsker askName);

    EditorStatus status() const override;
    void setMousePosition(ViewportPoint point) override;
    void pickNow() override;
    trelis::CameraController& cameraController() override;
    void resetCamera() override;
    void setMode(int mode) override;
    void setOverlaysEnabled(bool enabled) override;
    void createStatic(const std::string& className) override;
    void createThing(const std::string& className) override;
    void linkClick() override;
    void flipLinkTag(float fx, float fy, float fz) override;
    void unlinkLinkTag() override;
    void selectOtherSide() override;
    void turnThing(float angle) override;
    void deleteHovered() override;
    void renameHovered() override;
    std::optional<float> focusView() override;
    void dragStatic(ViewportPoint previous, ViewportPoint current, float zoomDistance) override;
    void endDrag() override;
    void undo() override;
    void redo() override;

private:
    trelis::EditorController& controller_;
    NameAsker askName_;
};

} // namespace tamblo
