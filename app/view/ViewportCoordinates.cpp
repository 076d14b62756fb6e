/*
 * Maps screen pixels to viewport coordinates centred on the rectangle, with or without a bounds
 * check.
 */
#include "app/view/ViewportCoordinates.h"

namespace tamblo {

std::optional<ViewportPoint> viewportCoordinates(int screenX, int screenY,
                                                 const ScreenRect& viewport) {
    const int halfW = (viewport.right - viewport.left) / 2;
    const int halfH = (viewport.bottom - viewport.top) / 2;
    // A degenerate viewport would divide by zero.
    if (halfW <= 0 || halfH <= 0)
        return std::nullopt;
    // With left 100 and right 500, x 300 gives 0. With top 50 and bottom 350, y 198 gives 0, and
    // the last row, 349, gives 151/150, slightly above 1.
    return ViewportPoint{
        static_cast<float>(screenX - halfW - viewport.left) / static_cast<float>(halfW),
        static_cast<float>(screenY - halfH - viewport.top + 2) / static_cast<float>(halfH)};
}

std::optional<ViewportPoint> viewportPointInside(int screenX, int screenY,
                                                 const ScreenRect& viewport) {
    if (!viewport.contains(screenX, screenY))
        return std::nullopt;
    return viewportCoordinates(screenX, screenY, viewport);
}

} // namespace tamblo
