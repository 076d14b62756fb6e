#pragma once

#include "editor/recovery/AutosaveFolder.h"
#include "editor/recovery/BackgroundQueue.h"
#include "editor/recovery/BackupRotation.h"
#include "editor/recovery/SessionLock.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace trelis {

// What one running editor keeps in its state folder: its lock ("sessions/"), its autosave
// ("autosave/"), written on a worker thread, and the backups of the levels it saves
// ("backups/"). A state folder that cannot be written costs only the recovery: the editor
// goes on and every failure is told.
class AutosaveSession {
public:
    using WriteLevel = AutosaveFolder::WriteLevel;
    // Called on the worker thread when a job of the worker ends: failure is empty when it
    // succeeded; newFailure is true for a failure after a success (or the first one), the one
    // to tell the user, so a folder that stays unwritable is told once.
    using Finished = std::function<void(const std::string& failure, bool newFailure)>;

    AutosaveSession(const std::filesystem::path& stateFolder, int keptBackups, Finished finished);
    // The clean end: after the writes still queued, this editor's autosave goes, then its lock.
    ~AutosaveSession();
    AutosaveSession(const AutosaveSession&) = delete;
    AutosaveSession& operator=(const AutosaveSession&) = delete;

    const SessionLock& lock() const { return lock_; }
    // This editor's autosave of a level.
    std::filesystem::path autosaveFile(const std::string& levelPath) const {
        return autosaves_.fileFor(levelPath);
    }

    // Queues writing this editor's autosave of the level (absolute path, empty when never
    // saved) through writeLevel, which runs on the worker thread; a write still waiting is
    // replaced by it.
    void autosave(const std::string& levelPath, WriteLevel writeLevel);
    // Queues removing this editor's autosave (the level was saved, or its changes dropped).
    void removeAutosave();
    // Queues making a recovered autosave this editor's own.
    void adopt(const AutosaveEntry& entry);
    // Returns when every queued job has run.
    void wait() { queue_.wait(); }

    // The autosaves of editors that did not end cleanly, newest first.
    std::vector<AutosaveEntry> recoverable() const { return autosaves_.recoverable(); }
    // Deletes one of them now; throws std::runtime_error when it cannot.
    void discard(const AutosaveEntry& entry) const { autosaves_.discard(entry); }
    void removeStaleSessions() const { autosaves_.removeStaleSessions(); }

    // Backs up a level file now, before a save replaces it; throws std::runtime_error when the
    // copy cannot be made (the save may still go on).
    void backUp(const std::string& levelPath) const { backups_.backUp(levelPath); }
    const BackupRotation& backups() const { return backups_; }

private:
    // Runs work on the worker thread and reports how it ended; only a written autosave shows
    // that the folder works again.
    std::function<void()> job(std::function<void()> work, bool writes);

    SessionLock lock_;
    AutosaveFolder autosaves_;
    BackupRotation backups_;
    Finished finished_;
    // Worker thread only.
    bool failing_ = false;
    BackgroundQueue queue_;
};

} // namespace trelis
