/*
 * Stores each autosave as two files, KEY.SESSION.lua with the level and KEY.SESSION.origin with
 * the path it came from. The session in the name tells whose file it is: an editor writes and
 * clears its own, and offers those of sessions that no longer run. A found autosave is then either
 * discarded or adopted, which renames it into the present session. A session's lock is cleared
 * once no file carries its name.
 */
#include "editor/recovery/AutosaveFolder.h"

#include "editor/recovery/AtomicFile.h"
#include "editor/recovery/LevelKey.h"
#include "editor/recovery/SessionLock.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <stdexcept>

namespace trelis {

namespace {

constexpr const char* kLevelExtension = ".lua";
constexpr const char* kOriginExtension = ".origin";

// Works on its own copy of the path: k.s1.lua gives k.s1.origin.
std::filesystem::path originOf(std::filesystem::path file) {
    return file.replace_extension(kOriginExtension);
}

// The session of an autosave's file or origin, or "" for a file that is neither.
std::string sessionOf(const std::filesystem::path& file) {
    const std::filesystem::path name = file.filename();
    if (isUnfinishedFile(name) ||
        (name.extension() != kLevelExtension && name.extension() != kOriginExtension))
        return {};
    // The stem of k.s1.lua is k.s1, whose extension .s1 gives s1. A name without a session, such
    // as k.lua, gives an empty text. Session names must hold no dot, since only the part after the
    // last one is read.
    const std::string session = name.stem().extension().string();
    return session.size() > 1 ? session.substr(1) : std::string();
}

// Lists everything before returning, so callers can remove or rename files while they go through
// the result. A folder that is missing or cannot be opened gives an empty list.
std::vector<std::filesystem::path> filesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        files.push_back(entry.path());
    return files;
}

void removeFile(const std::filesystem::path& file) {
    std::error_code error;
    // A file that is already gone is no error, as remove() then returns false without setting one.
    if (!std::filesystem::remove(file, error) && error)
        throw std::runtime_error(file.string() + ": cannot remove: " + error.message());
}

} // namespace

AutosaveFolder::AutosaveFolder(std::filesystem::path folder, std::filesystem::path sessions,
                               std::string session)
    : folder_(std::move(folder)), sessions_(std::move(sessions)), session_(std::move(session)) {}

std::filesystem::path AutosaveFolder::fileFor(const std::string& levelPath) const {
    return folder_ / (levelKey(levelPath) + "." + session_ + kLevelExtension);
}

void AutosaveFolder::write(const std::string& levelPath, const WriteLevel& writeLevel) {
    makeFolder(folder_);
    const std::filesystem::path file = fileFor(levelPath);
    // The origin goes first, so a new autosave does not appear without the path it belongs to.
    writeFileAtomically(originOf(file), levelPath);
    writeLevel(file.string());
    // Comes last: when the level's path has changed, the autosave under the old key stays until
    // the new one is written.
    removeOwnFilesBut(file);
}

void AutosaveFolder::remove() {
    // The empty path matches no listed file, so nothing is kept.
    removeOwnFilesBut({});
}

std::vector<AutosaveEntry> AutosaveFolder::recoverable() const {
    std::vector<AutosaveEntry> entries;
    // Remembers the answer for each session, so a session with several files has its lock tested
    // once.
    std::map<std::string, bool> running;
    for (const std::filesystem::path& file : filesIn(folder_)) {
        const std::string session = sessionOf(file);
        if (session.empty() || session == session_ || file.extension() != kLevelExtension)
            continue;
        const auto known = running.find(session);
        const bool alive = known != running.end()
                               ? known->second
                               : (running[session] = SessionLock::running(sessions_, session));
        std::error_code timeError, sizeError;
        const auto time = std::filesystem::last_write_time(file, timeError);
        const auto size = std::filesystem::file_size(file, sizeError);
        // A file can vanish between the listing and here, for instance when another editor adopts
        // it, so one that cannot be examined is passed over.
        if (alive || timeError || sizeError)
            continue;
        // A missing origin reads as empty, which makes the entry a level that was never saved.
        entries.push_back({file, readWholeFile(originOf(file)), session,
                           std::chrono::time_point_cast<std::chrono::system_clock::duration>(
                               std::chrono::file_clock::to_sys(time)),
                           size});
    }
    std::sort(entries.begin(), entries.end(),
              [](const AutosaveEntry& a, const AutosaveEntry& b) { return a.time > b.time; });
    return entries;
}

void AutosaveFolder::discard(const AutosaveEntry& entry) const {
    // The level goes before its origin: if the second removal fails, the lone origin is not
    // offered by recoverable().
    removeFile(entry.file);
    removeFile(originOf(entry.file));
    if (!hasFiles(entry.session))
        SessionLock::removeStale(sessions_, entry.session);
}

void AutosaveFolder::adopt(const AutosaveEntry& entry) {
    const std::filesystem::path file = fileFor(entry.levelPath);
    std::error_code error;
    // The rename replaces an autosave this session already has for the same level.
    std::filesystem::rename(entry.file, file, error);
    if (error)
        throw std::runtime_error(entry.file.string() + ": cannot take over: " + error.message());
    std::filesystem::rename(originOf(entry.file), originOf(file), error);
    // The entry already carries the path, so an origin that cannot be moved is written anew.
    if (error)
        writeFileAtomically(originOf(file), entry.levelPath);
    // A session keeps one autosave, so the adopted one displaces its others.
    removeOwnFilesBut(file);
    if (!hasFiles(entry.session))
        SessionLock::removeStale(sessions_, entry.session);
}

void AutosaveFolder::removeStaleSessions() const {
    // A session that still has files keeps its lock even when it has ended, as its autosaves can
    // still be recovered.
    for (const std::string& session : SessionLock::sessions(sessions_))
        if (session != session_ && !hasFiles(session) && !SessionLock::running(sessions_, session))
            SessionLock::removeStale(sessions_, session);
    // Unfinished files of editors killed while writing; a write takes seconds, not a day.
    const auto dayAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    for (const std::filesystem::path& file : filesIn(folder_)) {
        std::error_code error;
        // On failure last_write_time() returns the earliest possible time, which would pass as
        // old, so the error is tested after the comparison.
        if (isUnfinishedFile(file) && std::filesystem::last_write_time(file, error) < dayAgo &&
            !error)
            std::filesystem::remove(file, error);
    }
}

// An origin counts as well as a level, so either one alone keeps the session.
bool AutosaveFolder::hasFiles(const std::string& session) const {
    const auto files = filesIn(folder_);
    return std::any_of(files.begin(), files.end(), [&session](const std::filesystem::path& file) {
        return sessionOf(file) == session;
    });
}

// Keeps a level and its origin as a pair, and leaves the files of other sessions and unfinished
// files alone.
void AutosaveFolder::removeOwnFilesBut(const std::filesystem::path& kept) {
    for (const std::filesystem::path& file : filesIn(folder_))
        if (sessionOf(file) == session_ && file != kept && file != originOf(kept))
            removeFile(file);
}

} // namespace trelis
