#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace trelis {

// Records that this editor runs: a file "<session>.lock" holding the PID, in the sessions
// folder, locked (flock) for as long as the editor runs and removed when it ends cleanly.
// The kernel drops the lock when the process dies however it dies, so a lock file whose lock
// is free belongs to an editor that did not end cleanly; a PID alone could have been reused
// by another process. The session is "<pid>-<random>", so a later editor with the same PID
// never takes a dead one's files.
class SessionLock {
public:
    // Makes the folder when missing. When the lock cannot be made (a read-only or full
    // state folder) failure() tells why and the editor runs without one.
    explicit SessionLock(std::filesystem::path folder);
    // The clean end: the file goes.
    ~SessionLock();
    SessionLock(const SessionLock&) = delete;
    SessionLock& operator=(const SessionLock&) = delete;

    const std::string& session() const { return session_; }
    bool held() const { return descriptor_ >= 0; }
    const std::string& failure() const { return failure_; }

    // Whether the editor of a session still runs: its lock file exists and is locked (where
    // the file system cannot lock, whether its PID is alive).
    static bool running(const std::filesystem::path& folder, const std::string& session);
    // Removes the lock file of a session that no longer runs.
    static void removeStale(const std::filesystem::path& folder, const std::string& session);
    // The sessions whose lock files are in the folder.
    static std::vector<std::string> sessions(const std::filesystem::path& folder);

private:
    std::filesystem::path folder_;
    std::string session_;
    std::string failure_;
    int descriptor_ = -1;
};

} // namespace trelis
