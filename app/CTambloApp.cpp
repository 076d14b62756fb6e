#include "app/CTambloApp.h"

#include "app/doc/DocumentAutosave.h"
#include "app/doc/StateFolder.h"
#include "app/frame/CMainFrame.h"
#include "app/frame/LevelReadProgress.h"
#include "app/os/ConsolePanel.h"
#include "app/os/ConsolePanelWindow.h"
#include "app/os/ConsoleRedirect.h"
#include "app/os/QtDeviceSettingsControls.h"
#include "app/view/CTambloView.h"
#include "app/view/NameDialog.h"
#include "app/view/RecoveryDialog.h"
#include "editor/recovery/LevelCapture.h"
#include "engine/console/ConsoleWindowRenderer.h"
#include "host/EngineHost.h"
#include "platform/os/MessageBoxService.h"

#include <QStatusBar>

namespace tamblo {

CTambloApp::CTambloApp(CTambloDoc::SystemFactory createSystem)
    : errors_([](const std::string& text, const std::string& caption) {
          os::MessageBoxService::current().show(text, caption, os::MessageBoxIcon::Error);
      }),
      document_(std::move(createSystem), errors_), frame_(std::make_unique<CMainFrame>(document_)) {
    settingsControls_ = std::make_unique<QtDeviceSettingsControls>(frame_.get());
    document_.setSettingsControls(settingsControls_.get());
    document_.setLevelReading(
        [this](const std::string& path) { return LevelReadProgress::read(path, frame_.get()); });
    document_.setNameAsker([this](std::string& name, const NameRefusal& refusal) {
        NameDialog::ask(name, refusal, frame_.get());
    });
    consolePanel_ = std::make_unique<trelis::ConsoleWindowRenderer>(
        std::make_unique<ConsolePanelWindow>(&frame_->console()));
    consoleRedirect_ =
        std::make_unique<ConsoleRedirect>(trelis::EngineHost::consoleWindow(), consolePanel_.get());
    autosave_ = std::make_unique<DocumentAutosave>(
        stateFolder().toStdString(), AutosaveSettings::current(),
        [this] { return document_.startCapture(); }, [this] { return document_.editSerial(); },
        [this] { return document_.isModified(); }, [this] { return document_.pathName(); },
        [this](const QString& text) {
            // Told where the user sees it without stopping the work.
            frame_->console().write("warning> " + text.toStdString() + "\n");
            frame_->statusBar()->showMessage(text);
        });
    frame_->setAutosave(autosave_.get());
    document_.setOnEdited([this] { autosave_->edited(); });
}

CTambloApp::~CTambloApp() {
    // The clean end: the autosave and the lock go.
    frame_->setAutosave(nullptr);
    document_.setOnEdited(nullptr);
    autosave_.reset();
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
    offerRecovery();
}

void CTambloApp::offerRecovery() {
    trelis::AutosaveSession& session = autosave_->session();
    std::vector<trelis::AutosaveEntry> entries = session.recoverable();
    if (!entries.empty()) {
        RecoveryDialog dialog(
            std::move(entries), [&session](const auto& entry) { session.discard(entry); },
            frame_.get());
        if (dialog.exec() == QDialog::Accepted)
            frame_->recoverDocument(dialog.chosen());
    }
    session.removeStaleSessions();
}

} // namespace tamblo
