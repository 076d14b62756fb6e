/*
 * Passes console bytes on to the panel through a QPointer, which turns null when the panel is
 * destroyed.
 */
#include "app/os/ConsolePanelWindow.h"

#include "app/os/ConsolePanel.h"

namespace tamblo {

ConsolePanelWindow::ConsolePanelWindow(ConsolePanel* panel) : panel_(panel) {}

void ConsolePanelWindow::write(std::string_view bytes) {
    if (panel_)
        panel_->write(bytes);
}

} // namespace tamblo
