/*
 * Runs the level reader on another thread and keeps the user interface drawing until its future is
 * ready. A short wait without user input comes first, then, if needed, a dialog with its own event
 * loop; both paths end in the same get.
 */
#include "app/frame/LevelReadProgress.h"

#include "game/level/LevelReader.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProgressDialog>
#include <QTimer>

#include <chrono>
#include <future>
#include <stop_token>

namespace tamblo {

trelis::LevelRecords LevelReadProgress::read(const std::string& path, QWidget* parent) {
    std::stop_source stop;
    // launch::async is required: wait_for never reports a deferred future as ready, and the
    // dialog's loop would not end.
    std::future<trelis::LevelRecords> records =
        std::async(std::launch::async,
                   [path, token = stop.get_token()] { return trelis::readLevel(path, {}, token); });
    const auto done = [&records] {
        return records.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Until the dialog shows, the frame takes no input: nothing starts while the file reads.
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < kDialogDelayMs) {
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        records.wait_for(std::chrono::milliseconds(10));
    }
    if (!done()) {
        QProgressDialog dialog(
            QString("Reading %1...").arg(QFileInfo(QString::fromStdString(path)).fileName()),
            "Cancel", 0, 0, parent);
        dialog.setWindowTitle(kTitle);
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.setMinimumDuration(0);
        // This only asks the reader to stop; the loop still runs until the future is ready.
        QObject::connect(&dialog, &QProgressDialog::canceled, [&stop] { stop.request_stop(); });
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (done())
                loop.quit();
        });
        poll.start(20);
        dialog.show();
        loop.exec();
    }
    // The cursor is restored before get, which throws again what the read threw.
    QApplication::restoreOverrideCursor();
    return records.get();
}

} // namespace tamblo
