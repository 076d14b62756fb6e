#pragma once

#include <QRect>
#include <QSize>

namespace tamblo {

// Dialog units of the 8-point form font in pixels: a quarter of the average
// character width across, an eighth of the character height down.
constexpr int dialogX(int units) { return units * 3 / 2; }
constexpr int dialogY(int units) { return units * 13 / 8; }
inline QSize dialogUnits(int width, int height) { return {dialogX(width), dialogY(height)}; }
inline QRect dialogRect(int x, int y, int width, int height) {
    return {dialogX(x), dialogY(y), dialogX(width), dialogY(height)};
}

} // namespace tamblo
