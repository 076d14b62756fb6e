#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

namespace tamblo {

// Dialog units of a form's font in pixels: horizontally a quarter of the
// font's average character width, vertically an eighth of its height, so a
// form laid out in them fits its texts in whatever font it is shown.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);

    int x(int units) const { return units * baseX_ / 4; }
    int y(int units) const { return units * baseY_ / 8; }
    QSize size(int width, int height) const { return {x(width), y(height)}; }
    QRect rect(int left, int top, int width, int height) const {
        return {x(left), y(top), x(width), y(height)};
    }

private:
    int baseX_;
    int baseY_;
};

} // namespace tamblo
