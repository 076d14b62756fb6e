/*
 * Forks a child that does the work in a live session, sends the session's name through a pipe and
 * then sleeps until it is killed. The name's arrival also tells the parent that the work is done.
 */
#include "tests/editor/recovery/CrashedEditor.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace recoverytest {

std::string crashedEditor(const std::filesystem::path& stateFolder,
                          const std::function<void(trelis::AutosaveSession&)>& work) {
    int channel[2];
    if (::pipe(channel) != 0) {
        ADD_FAILURE() << "no pipe";
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        // Never destroyed: the editor does not end cleanly.
        auto* session = new trelis::AutosaveSession(stateFolder, 10, {});
        work(*session);
        // The name is sent only after the queued jobs have ended, so the kill cannot cut an
        // autosave short.
        session->wait();
        const std::string name = session->lock().session() + "\n";
        if (::write(channel[1], name.data(), name.size()) < 0)
            ::_exit(1);
        for (;;)
            ::pause();
    }
    ::close(channel[1]);
    // With the parent's write end closed, a child that ends early gives end of file here instead
    // of blocking the read.
    std::string session;
    char c = 0;
    while (::read(channel[0], &c, 1) == 1 && c != '\n')
        session += c;
    ::close(channel[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_FALSE(session.empty()) << "the child ended before its work was done";
    return session;
}

} // namespace recoverytest
