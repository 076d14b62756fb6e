/*
 * Turns autosave requests into jobs for one worker thread, so writes, removals and adoptions run
 * in the order they were asked for. The wrapper around a job turns an exception into a failure
 * text and hands the outcome to the callback on that same thread, where the failure state also
 * lives, so it needs no lock.
 */
#include "editor/recovery/AutosaveSession.h"

#include <exception>

namespace trelis {

// autosaves_ takes its session from lock_, so lock_ must stay declared before it.
AutosaveSession::AutosaveSession(const std::filesystem::path& stateFolder, int keptBackups,
                                 Finished finished)
    : lock_(stateFolder / "sessions"),
      autosaves_(stateFolder / "autosave", stateFolder / "sessions", lock_.session()),
      backups_(stateFolder / "backups", keptBackups), finished_(std::move(finished)) {}

AutosaveSession::~AutosaveSession() {
    removeAutosave();
    queue_.wait();
}

void AutosaveSession::autosave(const std::string& levelPath, WriteLevel writeLevel) {
    queue_.postReplaceable(
        job([this, levelPath,
             writeLevel = std::move(writeLevel)] { autosaves_.write(levelPath, writeLevel); },
            true));
}

void AutosaveSession::removeAutosave() {
    queue_.post(job([this] { autosaves_.remove(); }, false));
}

void AutosaveSession::adopt(const AutosaveEntry& entry) {
    queue_.post(job([this, entry] { autosaves_.adopt(entry); }, false));
}

std::function<void()> AutosaveSession::job(std::function<void()> work, bool writes) {
    return [this, work = std::move(work), writes] {
        std::string failure;
        try {
            work();
        } catch (const std::exception& error) {
            failure = error.what();
        }
        const bool newFailure = !failure.empty() && !failing_;
        // A removal that succeeds leaves failing_ set: failed write, removal, failed write gives
        // newFailure only once.
        if (!failure.empty() || writes)
            failing_ = !failure.empty();
        if (finished_)
            finished_(failure, newFailure);
    };
}

} // namespace trelis
