#pragma once

#include "host/DataDirectory.h"
#include "host/OffscreenHost.h"

#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace CLI {
class App;
}

namespace tamblo::cli {

// The engine as the commands that need the game run it: the data of "--data DIR", chosen as
// the editor chooses it (the folder given, else "../data/" of the working directory, else the
// installed data), and the engine host on a headless OpenGL window. Loads are not news on a
// command line, so the "resource" channel is quiet; failures still reach "error" (standard
// error). Choosing the data changes the working directory, so commands make their file
// arguments absolute first. The game database goes before the host.
class HeadlessSession {
public:
    HeadlessSession() = default;
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;
    ~HeadlessSession();

    // Adds "--data DIR".
    void define(CLI::App& command);
    // Chooses the data and starts the host on a window of that size; false, with the reason
    // on err, when either fails.
    bool start(int width, int height, std::ostream& err);

    trelis::OffscreenHost& offscreen() { return *offscreen_; }

private:
    std::optional<std::string> folder_;
    trelis::DataDirectory data_;
    std::unique_ptr<trelis::OffscreenHost> offscreen_;
};

} // namespace tamblo::cli
