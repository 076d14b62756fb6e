/*
 * Keeps the client size and the outer rectangle in step, whichever of them is changed.
 */
#include "platform/gpu/recording/RecordingWindow.h"

namespace gpu::recording {

RecordingWindow::RecordingWindow(int width, int height)
    : clientWidth_(width), clientHeight_(height), bounds_{0, 0, width, height} {}

void RecordingWindow::setWindowRect(const os::Rect& bounds) {
    bounds_ = bounds;
    clientWidth_ = bounds.width();
    clientHeight_ = bounds.height();
}

void RecordingWindow::resize(int width, int height) {
    clientWidth_ = width;
    clientHeight_ = height;
    // The top left corner stays put: with left at 10, a width of 640 puts right at 650.
    bounds_.right = bounds_.left + width;
    bounds_.bottom = bounds_.top + height;
}

} // namespace gpu::recording
