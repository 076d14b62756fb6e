/*
 * Captures the modified document in short slices on the UI thread and hands the finished records
 * to the session, which writes them. A timer tick or enough calls of edited() lead to
 * autosaveIfModified, which starts a capture; captureSlice then queues itself through the event
 * loop until the capture is complete. The edit serial noted at the start holds the slices
 * together, as a capture overtaken by an edit is dropped and begun again. Saving, replacing or
 * recovering the document ends a capture under way.
 */
#include "app/doc/DocumentAutosave.h"

#include "editor/recovery/LevelCapture.h"
#include "game/level/LevelWriter.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <QMetaObject>

#include <stdexcept>

namespace tamblo {

namespace {

// A slice takes entities in runs of this many until its time is up.
constexpr std::size_t kSliceEntities = 256;
constexpr qint64 kSliceMilliseconds = 8;
constexpr int kPauseWhilePressed = 50;

} // namespace

DocumentAutosave::DocumentAutosave(const std::filesystem::path& stateFolder,
                                   const AutosaveSettings& settings, StartCapture startCapture,
                                   EditSerial editSerial, Modified modified, SavePath savePath,
                                   Report report, QObject* parent)
    : QObject(parent), settings_(settings), startCapture_(std::move(startCapture)),
      editSerial_(std::move(editSerial)), modified_(std::move(modified)),
      savePath_(std::move(savePath)), report_(std::move(report)) {
    // The worker's reports come to the UI thread; none arrives once this object is gone,
    // since the session (and its worker) ends first.
    session_ = std::make_unique<trelis::AutosaveSession>(
        stateFolder, settings_.keptBackups, [this](const std::string& failure, bool newFailure) {
            // The text is converted and captured by value, so the queued call does not depend on
            // the worker's string.
            if (newFailure)
                QMetaObject::invokeMethod(
                    this, [this, text = QString::fromStdString(failure)] { reportFailure(text); },
                    Qt::QueuedConnection);
        });
    if (!session_->lock().held())
        report_(QString("Autosave cannot record that the editor runs: %1")
                    .arg(QString::fromStdString(session_->lock().failure())));
    timer_.setInterval(settings_.interval);
    connect(&timer_, &QTimer::timeout, this, [this] { autosaveIfModified(); });
    timer_.start();
}

DocumentAutosave::~DocumentAutosave() {
    session_.reset();
}

void DocumentAutosave::edited() {
    // With steps set to 20, the twentieth edit asks for an autosave. If none starts then, the
    // count stays and the next edit asks again.
    if (++steps_ >= settings_.steps)
        autosaveIfModified();
}

void DocumentAutosave::autosaveIfModified() {
    if (capture_ || !modified_())
        return;
    capture_ = startCapture_();
    captureSerial_ = editSerial_();
    capturePath_ = savePath_();
    steps_ = 0;
    if (capture_)
        QTimer::singleShot(0, this, [this] { captureSlice(); });
}

void DocumentAutosave::captureSlice() {
    // A slice may still be queued when discardAutosave or documentRecovered drops the capture; it
    // ends here.
    if (!capture_)
        return;
    // A drag or a click in progress: its edit shows once the button is up.
    if (QGuiApplication::mouseButtons() != Qt::NoButton) {
        QTimer::singleShot(kPauseWhilePressed, this, [this] { captureSlice(); });
        return;
    }
    // Slices from before and after an edit would mix two states of the level, so the capture
    // starts over with the new serial and path.
    if (editSerial_() != captureSerial_) {
        capture_.reset();
        autosaveIfModified();
        return;
    }
    QElapsedTimer slice;
    slice.start();
    bool done = false;
    // Time is checked between runs only. If a run takes 3 ms, the checks at 0, 3 and 6 ms pass and
    // the slice ends after 9 ms.
    while (!done && slice.elapsed() < kSliceMilliseconds)
        done = capture_->step(kSliceEntities);
    if (!done) {
        QTimer::singleShot(0, this, [this] { captureSlice(); });
        return;
    }
    auto records = std::make_shared<const trelis::LevelRecords>(capture_->take());
    capture_.reset();
    session_->autosave(capturePath_,
                       [records](const std::string& file) { trelis::writeLevel(file, *records); });
}

void DocumentAutosave::beforeSave(const std::string& path) {
    try {
        session_->backUp(path);
    } catch (const std::runtime_error& error) {
        report_(QString("Backup failed: %1").arg(error.what()));
    }
}

void DocumentAutosave::discardAutosave() {
    steps_ = 0;
    // The capture goes first, so no later slice can queue a write of the level that was just saved
    // or replaced.
    capture_.reset();
    session_->removeAutosave();
}

void DocumentAutosave::documentRecovered(const trelis::AutosaveEntry& entry) {
    steps_ = 0;
    capture_.reset();
    session_->adopt(entry);
}

void DocumentAutosave::reportFailure(const QString& failure) {
    report_(QString("Autosave failed: %1").arg(failure));
}

} // namespace tamblo
