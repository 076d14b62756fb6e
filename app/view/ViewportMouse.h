#pragma once

#include "app/view/ViewportCoordinates.h"

#include <optional>

namespace tamblo {

class EditorPort;
class ViewportForm;

// The form view's four mouse handlers over the viewport: the right button
// moves the camera (orbit; Ctrl pans; Shift zooms), the left button clicks
// (links, creation) and drags the hovered static. Positions are the view's
// client pixels; an event outside the viewport does nothing.
class ViewportMouse {
public:
    static constexpr float kStartZoomDistance = 80.0f;
    static constexpr float kZoomPerHalfHeight = 50.0f;
    // A wheel notch moves the camera by this share of its distance to the orbit point
    // (at least kMinimumWheelStep units), forward when turned away from the user.
    static constexpr float kWheelZoomShare = 0.15f;
    static constexpr float kMinimumWheelStep = 1.0f;

    struct Event {
        int x = 0;
        int y = 0;
        bool leftDown = false;
        bool rightDown = false;
        bool shift = false;
        bool control = false;
    };

    explicit ViewportMouse(ViewportForm& form) : form_(form) {}

    // The controller the handlers drive, or none (then they only keep the
    // click-armed flag).
    void setEditor(EditorPort* editor) { editor_ = editor; }

    void rightButtonDown(const Event& event);
    void mouseMove(const Event& event);
    void leftButtonDown(const Event& event);
    void leftButtonUp(const Event& event);
    // A wheel turn of this many eighths of a degree (120 to a notch) with the pointer
    // in the viewport: the camera moves forward or back as Shift+right-drag moves it.
    void wheel(const Event& event, int eighths);

    float zoomDistance() const { return zoomDistance_; }
    void setZoomDistance(float distance) { zoomDistance_ = distance; }
    bool clickArmed() const { return clickArmed_; }

private:
    std::optional<ViewportPoint> inside(int clientX, int clientY) const;
    std::optional<ViewportPoint> anywhere(int clientX, int clientY) const;

    ViewportForm& form_;
    EditorPort* editor_ = nullptr;
    float zoomDistance_ = kStartZoomDistance;
    int lastX_ = 0;
    int lastY_ = 0;
    bool clickArmed_ = true;
};

} // namespace tamblo
