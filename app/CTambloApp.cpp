#include "app/CTambloApp.h"

#include "app/frame/CMainFrame.h"
#include "app/os/ConsolePanel.h"
#include "app/os/ConsolePanelWindow.h"
#include "app/os/ConsoleRedirect.h"
#include "app/view/CTambloView.h"
#include "app/view/NameDialog.h"
#include "engine/console/ConsoleWindowRenderer.h"
#include "engine/host/EngineHost.h"

#include <QMessageBox>

namespace tamblo {

CTambloApp::CTambloApp(CTambloDoc::SystemFactory createSystem)
    : errors_([this](const std::string& text, const std::string& caption) {
          messageBoxes_.show(text, caption, os::MessageBoxIcon::Error);
      }),
      document_(std::move(createSystem), errors_), frame_(std::make_unique<CMainFrame>(document_)) {
    messageBoxes_.setParent(frame_.get());
    os::MessageBoxService::install(&messageBoxes_);
    document_.setNameAsker([this](std::string& name) { NameDialog::ask(name, frame_.get()); });
    consolePanel_ = std::make_unique<trelis::ConsoleWindowRenderer>(
        std::make_unique<ConsolePanelWindow>(&frame_->console()));
}

CTambloApp::~CTambloApp() {
    // The level and the engine go before the frame, the console panel and the boxes.
    document_.deleteContents();
    consoleRedirect_.reset();
    os::MessageBoxService::install(nullptr);
}

void CTambloApp::initInstance(const QString& file) {
    frame_->show();
    if (file.isEmpty() || !frame_->openDocument(file)) frame_->fileNew();
    if (!consoleRedirect_)
        consoleRedirect_ = std::make_unique<ConsoleRedirect>(trelis::EngineHost::consoleWindow(), consolePanel_.get());
}

} // namespace tamblo
