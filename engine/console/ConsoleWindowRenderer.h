#pragma once

#include "engine/console/ConsoleRenderer.h"
#include "platform/os/ConsoleWindow.h"

#include <memory>

namespace trelis {

// Writes every piece to a console window, which it opens (takes) at
// construction and closes when destroyed.
class ConsoleWindowRenderer : public ConsoleRenderer {
public:
    // Opens the standard-error console window.
    ConsoleWindowRenderer();
    explicit ConsoleWindowRenderer(std::unique_ptr<os::ConsoleWindow> window);

    void write(const std::string& piece) override;

private:
    std::unique_ptr<os::ConsoleWindow> window_;
};

} // namespace trelis
