#pragma once

#include <QStatusBar>
#include <QTimer>

#include <functional>

class QLabel;

namespace tamblo {

// The frame's status bar, for what the form does not show: how long the last
// frame took to draw and how many statics, things and links the level has.
// It refreshes itself twice a second.
class FrameStatusBar final : public QStatusBar {
public:
    // frameSeconds: the drawing time of the last frame.
    FrameStatusBar(std::function<double()> frameSeconds, QWidget* parent);

    void refresh();

    QLabel* frameTimeText() const { return frameTime_; }
    QLabel* staticsText() const { return statics_; }
    QLabel* thingsText() const { return things_; }
    QLabel* linksText() const { return links_; }

private:
    std::function<double()> frameSeconds_;
    QLabel* frameTime_;
    QLabel* statics_;
    QLabel* things_;
    QLabel* links_;
    QTimer timer_;
};

} // namespace tamblo
