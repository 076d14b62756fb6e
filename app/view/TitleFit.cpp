#include "app/view/TitleFit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QWidget>

namespace tamblo {

namespace {

// Close, maximise and minimise buttons, the icon and the frame's margins.
constexpr int kDecorationWidth = 140;

} // namespace

int titleWidth(const QWidget& window) {
    QString title = window.windowTitle();
    const QString application = QGuiApplication::applicationDisplayName();
    // Qt shows "title — application" unless the title already is the application's name.
    if (!application.isEmpty() && title != application)
        title += QString(" \u2014 ") + application;
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + kDecorationWidth;
}

void fitTitle(QWidget& window) {
    const int width = titleWidth(window);
    // A message box sizes itself from its layout at every show; a spacer makes it wide enough.
    if (auto* box = qobject_cast<QMessageBox*>(&window)) {
        if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
            grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                          grid->rowCount(), 0, 1, grid->columnCount());
        return;
    }
    if (window.minimumWidth() == window.maximumWidth()) {
        if (window.width() < width)
            window.setFixedWidth(width);
        return;
    }
    if (window.minimumWidth() < width)
        window.setMinimumWidth(width);
    if (window.width() < width)
        window.resize(width, window.height());
}

} // namespace tamblo
