#pragma once

#include "platform/os/ConsoleWindow.h"

#include <QPointer>

namespace tamblo {

class ConsolePanel;

// The console window the engine writes to, shown in the editor's console
// panel. Writes after the panel is gone are dropped.
class ConsolePanelWindow final : public os::ConsoleWindow {
public:
    explicit ConsolePanelWindow(ConsolePanel* panel);
    void write(std::string_view bytes) override;

private:
    QPointer<ConsolePanel> panel_;
};

} // namespace tamblo
