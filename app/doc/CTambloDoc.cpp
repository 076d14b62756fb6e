#include "app/doc/CTambloDoc.h"

#include "app/doc/EngineErrorReporter.h"
#include "app/view/EditorPort.h"
#include "engine/console/EBaseError.h"
#include "engine/host/EngineHost.h"

#include <exception>

namespace tamblo {

CTambloDoc::CTambloDoc(SystemFactory createSystem, EngineErrorReporter& errors)
    : createSystem_(std::move(createSystem)), errors_(errors) {}

CTambloDoc::~CTambloDoc() {
    deleteContents();
    if (engineHost_) engineHost_->cleanupAll();
}

void CTambloDoc::ensureEngine(os::Window* viewport) {
    viewport_ = viewport;
    if (!engineHost_ && viewport_) {
        try {
            engineHost_ = std::make_unique<trelis::EngineHost>(viewport_, createSystem_);
        } catch (const trelis::EBaseError& error) {
            errors_.report(error);
        }
    }
}

void CTambloDoc::renderFrame() {
    if (!engineHost_) return;
    try {
        engineHost_->renderFrame();
    } catch (const trelis::EBaseError& error) {
        errors_.report(error);
    }
}

void CTambloDoc::handleSizeChange() {
    if (!engineHost_) return;
    try {
        engineHost_->handleSizeChange();
    } catch (const trelis::EBaseError& error) {
        errors_.report(error);
    }
}

bool CTambloDoc::onNewDocument() {
    deleteContents();
    return true;
}

void CTambloDoc::deleteContents() {}

bool CTambloDoc::onOpenDocument(const std::string&) { return false; }

bool CTambloDoc::onSaveDocument(const std::string&) { return false; }

EditorPort* CTambloDoc::editor() const { return nullptr; }

std::vector<std::string> CTambloDoc::staticClassNames() const { return {}; }

std::vector<std::string> CTambloDoc::thingClassNames() const { return {}; }

} // namespace tamblo
