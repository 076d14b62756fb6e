#pragma once

class QWidget;

namespace tamblo {

// The width a top-level window needs for the window manager to show its whole
// title: the title as shown (with the application's display name) in the
// window font, plus room for the frame's buttons.
int titleWidth(const QWidget& window);

// Widens the window to its title width when it is narrower (a fixed-size
// window stays fixed, at the wider size).
void fitTitle(QWidget& window);

} // namespace tamblo
