#pragma once

#include "app/doc/AutosaveSettings.h"
#include "editor/recovery/AutosaveSession.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace trelis {
class LevelCapture;
}

namespace tamblo {

// Autosaves the document: every interval while it is modified, and after every settings'
// number of edits. The level's records are captured on the UI thread (cheap)
// and written on the session's worker thread through the level writer, to this editor's
// autosave in the state folder. A failure is told once (until an autosave works again)
// through report, never in a modal box; editing goes on.
class DocumentAutosave final : public QObject {
public:
    // A new capture of the document's level (null when it has no level).
    using StartCapture = std::function<std::unique_ptr<trelis::LevelCapture>()>;
    // A number that changes with every edit of the document and when its level is replaced.
    using EditSerial = std::function<std::uint64_t()>;
    // Whether the document has changes that are not saved.
    using Modified = std::function<bool()>;
    // The path the document saves to (empty when never saved).
    using SavePath = std::function<std::string()>;
    // Tells the user of a failure (the console and the status line).
    using Report = std::function<void(const QString& text)>;

    DocumentAutosave(const std::filesystem::path& stateFolder, const AutosaveSettings& settings,
                     StartCapture startCapture, EditSerial editSerial, Modified modified,
                     SavePath savePath, Report report, QObject* parent = nullptr);
    // The clean end: this editor's autosave and lock go.
    ~DocumentAutosave() override;

    trelis::AutosaveSession& session() { return *session_; }
    const AutosaveSettings& settings() const { return settings_; }

    // One edit (or undo, or redo) of the document.
    void edited();
    // Starts an autosave now when the document is modified (unless one is being captured).
    void autosaveIfModified();
    // Whether a capture is under way.
    bool capturing() const { return capture_ != nullptr; }
    // Before a save replaces the file at path: the file as it is becomes a backup. A backup
    // that fails is told; the save goes on.
    void beforeSave(const std::string& path);
    // The document was saved, or replaced by another level (its changes dropped): its
    // autosave goes.
    void discardAutosave();
    // The document is a recovered autosave, which becomes this editor's.
    void documentRecovered(const trelis::AutosaveEntry& entry);

private:
    // Captures one slice; the last one queues the write.
    void captureSlice();
    void reportFailure(const QString& failure);

    AutosaveSettings settings_;
    StartCapture startCapture_;
    EditSerial editSerial_;
    Modified modified_;
    SavePath savePath_;
    Report report_;
    QTimer timer_;
    // Edits since the last autosave.
    int steps_ = 0;
    // The capture under way, the edit serial it started at and the path it is for.
    std::unique_ptr<trelis::LevelCapture> capture_;
    std::uint64_t captureSerial_ = 0;
    std::string capturePath_;
    std::unique_ptr<trelis::AutosaveSession> session_;
};

} // namespace tamblo
