/*
 * Passes the bytes to standard error unchanged, ignoring any write failure.
 */
#include "platform/os/ConsoleWindow.h"

#include <cstdio>

namespace os {

void StandardErrorConsoleWindow::write(std::string_view bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), stderr);
}

} // namespace os
