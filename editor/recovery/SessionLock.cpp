/*
 * Ties a session to an flock on its file: the constructor locks and publishes the file, the open
 * descriptor carries the lock, and the static methods test a session by trying to take its lock.
 * Locks are tried without waiting, so a running editor does not block the caller. A
 * std::runtime_error in the constructor ends as text in failure_ with descriptor_ still -1, and
 * the destructor then leaves the folder alone.
 */
#include "editor/recovery/SessionLock.h"

#include "editor/recovery/AtomicFile.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <stdexcept>
#include <sys/file.h>
#include <unistd.h>

namespace trelis {

namespace {

constexpr const char* kSuffix = ".lock";

std::filesystem::path lockFile(const std::filesystem::path& folder, const std::string& session) {
    return folder / (session + kSuffix);
}

std::string newSession() {
    std::random_device random;
    char token[9];
    // Eight hex digits and the terminator fill the nine bytes; a session then looks like
    // "4711-0a1b2c3d".
    std::snprintf(token, sizeof token, "%08x", static_cast<unsigned>(random()));
    return std::to_string(::getpid()) + "-" + token;
}

bool processAlive(const std::string& pidText) {
    try {
        const int pid = std::stoi(pidText);
        // Signal 0 only asks whether the process exists; EPERM means it does but may not be
        // signalled by this user. Zero and negative PIDs would address process groups, so they are
        // ruled out first.
        return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

SessionLock::SessionLock(std::filesystem::path folder)
    : folder_(std::move(folder)), session_(newSession()) {
    try {
        makeFolder(folder_);
        // Written whole and locked under a hidden name, then renamed into place: a lock file
        // under its own name is locked from the first moment anyone can see it.
        const std::filesystem::path unfinished = folder_ / (".tamblo-" + session_ + ".tmp");
        // O_CLOEXEC keeps programs started by the editor from inheriting the descriptor, which
        // would hold the lock after the editor is gone.
        const int descriptor =
            ::open(unfinished.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (descriptor < 0)
            throw std::runtime_error(unfinished.string() + ": " + std::strerror(errno));
        const std::string pid = std::to_string(::getpid()) + "\n";
        // Where the file system cannot lock, the PID in the file tells instead.
        ::flock(descriptor, LOCK_EX | LOCK_NB);
        if (::write(descriptor, pid.data(), pid.size()) != static_cast<ssize_t>(pid.size()) ||
            std::rename(unfinished.c_str(), lockFile(folder_, session_).c_str()) != 0) {
            // Taken before close and unlink, which may change errno.
            const std::string cause = std::strerror(errno);
            ::close(descriptor);
            ::unlink(unfinished.c_str());
            throw std::runtime_error(lockFile(folder_, session_).string() + ": " + cause);
        }
        descriptor_ = descriptor;
    } catch (const std::runtime_error& error) {
        failure_ = error.what();
    }
}

SessionLock::~SessionLock() {
    if (descriptor_ < 0)
        return;
    ::unlink(lockFile(folder_, session_).c_str());
    ::close(descriptor_);
}

bool SessionLock::running(const std::filesystem::path& folder, const std::string& session) {
    const std::filesystem::path file = lockFile(folder, session);
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    // Of the failed opens, only a missing file means the session has ended; another error, such as
    // denied access, counts as running.
    if (descriptor < 0)
        return errno != ENOENT;
    bool alive = false;
    // Getting the lock shows that nobody held it, so it is given back at once. EWOULDBLOCK means
    // there is a holder; after another error the PID decides.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0)
        ::flock(descriptor, LOCK_UN);
    else
        alive = errno == EWOULDBLOCK || processAlive(readWholeFile(file));
    ::close(descriptor);
    return alive;
}

void SessionLock::removeStale(const std::filesystem::path& folder, const std::string& session) {
    const std::filesystem::path file = lockFile(folder, session);
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    // Removed while locked by us, so it is never the file of a running editor.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0)
        ::unlink(file.c_str());
    ::close(descriptor);
}

// Lists running and ended sessions alike; a folder that cannot be opened gives none.
std::vector<std::string> SessionLock::sessions(const std::filesystem::path& folder) {
    std::vector<std::string> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::filesystem::path name = entry.path().filename();
        if (name.extension() == kSuffix && !isUnfinishedFile(name))
            found.push_back(name.stem().string());
    }
    return found;
}

} // namespace trelis
