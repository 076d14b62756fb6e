#include "app/CTambloApp.h"

#include "app/frame/CMainFrame.h"
#include "app/os/ConsolePanel.h"
#include "app/os/ConsolePanelWindow.h"
#include "app/os/ConsoleRedirect.h"
#include "app/os/QtDeviceSettingsControls.h"
#include "app/view/CTambloView.h"
#include "app/view/NameDialog.h"
#include "engine/console/ConsoleWindowRenderer.h"
#include "host/EngineHost.h"
#include "platform/os/MessageBoxService.h"

namespace tamblo {

CTambloApp::CTambloApp(CTambloDoc::SystemFactory createSystem)
    : errors_([](const std::string& text, const std::string& caption) {
          os::MessageBoxService::current().show(text, caption, os::MessageBoxIcon::Error);
      }),
      document_(std::move(createSystem), errors_), frame_(std::make_unique<CMainFrame>(document_)) {
    settingsControls_ = std::make_unique<QtDeviceSettingsControls>(frame_.get());
    document_.setSettingsControls(settingsControls_.get());
    document_.setNameAsker([this](std::string& name, const NameRefusal& refusal) {
        NameDialog::ask(name, refusal, frame_.get());
    });
    consolePanel_ = std::make_unique<trelis::ConsoleWindowRenderer>(
        std::make_unique<ConsolePanelWindow>(&frame_->console()));
    consoleRedirect_ =
        std::make_unique<ConsoleRedirect>(trelis::EngineHost::consoleWindow(), consolePanel_.get());
}

CTambloApp::~CTambloApp() {
    // The level and the engine go before the frame with the viewport and the console panel.
    document_.shutdownEngine();
    consoleRedirect_.reset();
}

void CTambloApp::initInstance(const QString& file) {
    frame_->show();
    // The view's first update puts the engine on the viewport; a file is opened into it
    // afterwards (opened before, it would find no engine to load into).
    frame_->fileNew();
    if (!file.isEmpty())
        frame_->openDocument(file);
    // The engine host's start-up gave its console window to the channels it made.
    consoleRedirect_->reapply();
}

} // namespace tamblo
