/*
 * Passes console pieces to an owned window, by default one on standard error; with a null window
 * the pieces are dropped.
 */
#include "engine/console/ConsoleWindowRenderer.h"

#include <utility>

namespace trelis {

ConsoleWindowRenderer::ConsoleWindowRenderer()
    : window_(std::make_unique<os::StandardErrorConsoleWindow>()) {}

ConsoleWindowRenderer::ConsoleWindowRenderer(std::unique_ptr<os::ConsoleWindow> window)
    : window_(std::move(window)) {}

void ConsoleWindowRenderer::write(const std::string& piece) {
    if (window_)
        window_->write(piece);
}

} // namespace trelis
