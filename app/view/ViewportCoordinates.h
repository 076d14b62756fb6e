#pragma once

#include <optional>

namespace tamblo {

// A mouse position over the viewport as the pick ray and the drags use it:
// x from -1 at the left edge to +1 at the right, y from -1 at the top to +1
// at the bottom, two pixels lower than the pointer.
struct ViewportPoint {
    float x = 0.0f;
    float y = 0.0f;
};

// The viewport's rectangle and a point, both in screen pixels (right and
// bottom exclusive).
struct ScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// The point in viewport coordinates (half sizes in integer division), whether
// or not it lies inside the rectangle. A rectangle narrower or lower than two
// pixels has no coordinates.
std::optional<ViewportPoint> viewportCoordinates(int screenX, int screenY,
                                                 const ScreenRect& viewport);
// The same for a point inside the rectangle only.
std::optional<ViewportPoint> viewportPointInside(int screenX, int screenY,
                                                 const ScreenRect& viewport);

} // namespace tamblo
