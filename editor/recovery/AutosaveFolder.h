#pragma once

#include "editor/recovery/AutosaveEntry.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace trelis {

// The autosaves in the state folder: "<level key>.<session>.lua" with the level's path in
// "<level key>.<session>.origin" beside it. A session has at most one autosave, that of its
// document. Only the session's own files are written; the user's level file never is.
class AutosaveFolder {
public:
    // Writes a level file to the path it is given, replacing it whole or not at all.
    using WriteLevel = std::function<void(const std::string& file)>;

    // The autosave folder, the folder of the session locks and this editor's session.
    AutosaveFolder(std::filesystem::path folder, std::filesystem::path sessions,
                   std::string session);

    // This session's autosave of a level (an absolute path; empty when never saved).
    std::filesystem::path fileFor(const std::string& levelPath) const;
    // Writes this session's autosave of the level through writeLevel; its autosave of another
    // level goes. Throws std::runtime_error (or what writeLevel throws), leaving the previous
    // autosave as it was.
    void write(const std::string& levelPath, const WriteLevel& writeLevel);
    // Removes this session's autosave.
    void remove();

    // The autosaves of sessions that no longer run, newest first.
    std::vector<AutosaveEntry> recoverable() const;
    // Deletes a recoverable autosave; throws std::runtime_error when it cannot.
    void discard(const AutosaveEntry& entry) const;
    // Makes a recovered autosave this session's own (for its level), so it stays until this
    // editor autosaves, saves or ends cleanly. Throws std::runtime_error when it cannot.
    void adopt(const AutosaveEntry& entry);
    // Removes the locks of sessions that no longer run and left no autosave, and unfinished
    // files older than a day.
    void removeStaleSessions() const;

private:
    bool hasFiles(const std::string& session) const;
    // Removes this session's files but kept (and its origin).
    void removeOwnFilesBut(const std::filesystem::path& kept);

    std::filesystem::path folder_;
    std::filesystem::path sessions_;
    std::string session_;
};

} // namespace trelis
