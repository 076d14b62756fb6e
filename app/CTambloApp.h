#pragma once

#include "app/doc/CTambloDoc.h"
#include "app/doc/EngineErrorReporter.h"

#include <QString>

#include <memory>

namespace trelis {
class ConsoleWindowRenderer;
}

namespace tamblo {

class CMainFrame;
class ConsoleRedirect;
class DocumentAutosave;
class QtDeviceSettingsControls;

// The application: the one document and the main frame with its view. Engine
// errors are shown through the installed message-box service. Needs a
// QApplication.
class CTambloApp {
public:
    explicit CTambloApp(CTambloDoc::SystemFactory createSystem);
    ~CTambloApp();
    CTambloApp(const CTambloApp&) = delete;
    CTambloApp& operator=(const CTambloApp&) = delete;

    // Shows the frame and starts a new level, or opens the file when one is
    // named (a file that cannot be read is reported and a new level starts).
    // The engine's console writes to the frame's console panel. Then offers
    // the autosaves of editors that did not end cleanly.
    void initInstance(const QString& file);
    // The recovery dialog, when there are autosaves of editors that did not end
    // cleanly; Recover opens the chosen one.
    void offerRecovery();

    CMainFrame& frame() { return *frame_; }
    CTambloDoc& document() { return document_; }
    DocumentAutosave& autosave() { return *autosave_; }

private:
    EngineErrorReporter errors_;
    CTambloDoc document_;
    std::unique_ptr<CMainFrame> frame_;
    std::unique_ptr<QtDeviceSettingsControls> settingsControls_;
    std::unique_ptr<trelis::ConsoleWindowRenderer> consolePanel_;
    std::unique_ptr<ConsoleRedirect> consoleRedirect_;
    std::unique_ptr<DocumentAutosave> autosave_;
};

} // namespace tamblo
