/*
 * Shows the frame time and the level's counts in four permanent labels, which refresh fills from
 * the frame-time callback and the current game database, at once on construction and then on each
 * timer tick.
 */
#include "app/frame/FrameStatusBar.h"

#include "editor/world/GameDatabase.h"

#include <QLabel>

namespace tamblo {

namespace {

constexpr int kRefreshMilliseconds = 500;

// The bar owns the label as its parent; the fields stand left to right in the order they are made.
QLabel* field(QStatusBar& bar) {
    auto* label = new QLabel(&bar);
    bar.addPermanentWidget(label);
    return label;
}

} // namespace

FrameStatusBar::FrameStatusBar(std::function<double()> frameSeconds, QWidget* parent)
    : QStatusBar(parent), frameSeconds_(std::move(frameSeconds)), frameTime_(field(*this)),
      statics_(field(*this)), things_(field(*this)), links_(field(*this)) {
    setSizeGripEnabled(true);
    connect(&timer_, &QTimer::timeout, this, [this] { refresh(); });
    timer_.start(kRefreshMilliseconds);
    refresh();
}

void FrameStatusBar::refresh() {
    // Seconds become milliseconds with one decimal: 0.0166 gives "Frame 16.6 ms". The callback
    // must not be empty, since the constructor already calls it.
    frameTime_->setText(QString("Frame %1 ms").arg(frameSeconds_() * 1000.0, 0, 'f', 1));
    std::size_t statics = 0;
    std::size_t things = 0;
    std::size_t links = 0;
    // Counting never makes the database: between levels there is none.
    if (trelis::GameDatabase* database = trelis::GameDatabase::pointer()) {
        trelis::Level& level = database->level();
        statics = level.statics().entries().size();
        things = level.things().entries().size();
        level.forEachLink([&links](const auto&, const auto&, const auto&, const auto&, const auto&,
                                   const auto&) { ++links; });
    }
    statics_->setText(QString("Statics %1").arg(statics));
    things_->setText(QString("Things %1").arg(things));
    links_->setText(QString("Links %1").arg(links));
}

} // namespace tamblo
