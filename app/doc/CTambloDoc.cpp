/*
 * Keeps one level open on an engine that outlives it. The view calls ensureEngine to get the host
 * and a controller. Opening a file and reloading definitions both end in loadRecords, which
 * deletes the old level and controller, makes a new controller and builds the level from records.
 * Edits run through guarded, which compares the history before and after to move the edit serial
 * and tell the listener. Most engine errors are caught here and handed to the reporter, so they do
 * not reach the callers.
 */
#include "app/doc/CTambloDoc.h"

#include "app/doc/ChannelTap.h"
#include "app/doc/ControllerPort.h"
#include "app/doc/EngineErrorReporter.h"
#include "editor/controller/EditorController.h"
#include "editor/controller/ViewCamera.h"
#include "editor/recovery/LevelCapture.h"
#include "editor/world/GameDatabase.h"
#include "editor/world/LevelChanges.h"
#include "editor/world/LevelFile.h"
#include "editor/world/LevelLoader.h"
#include "engine/console/EBaseError.h"
#include "engine/console/StandardChannels.h"
#include "game/defs/GameDefinitions.h"
#include "game/entities/StaticEntity.h"
#include "game/level/LevelReader.h"
#include "game/lua/ScriptBundle.h"
#include "host/EngineHost.h"
#include "platform/os/MessageBoxService.h"
#include "resource/CollisionMeshBundle.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>

namespace tamblo {

namespace {

// Where the edit history stands: a step made, undone or redone moves it.
struct HistoryPlace {
    // Count and index alone could come out equal when one edit undoes a step and makes another;
    // the size and the text help to tell such places apart.
    std::size_t count = 0, index = 0, bytes = 0;
    std::string undoText;
    bool operator==(const HistoryPlace&) const = default;
};

HistoryPlace historyPlace(const trelis::EditorController* controller) {
    if (!controller)
        return {};
    const trelis::UndoStack& history = controller->history();
    return {history.count(), history.index(), history.bytes(), history.undoText()};
}

// The level in the database, made (with the definitions) on first use.
trelis::Level& currentLevel() {
    return trelis::GameDatabase::instance().level();
}

} // namespace

CTambloDoc::CTambloDoc(SystemFactory createSystem, EngineErrorReporter& errors)
    : createSystem_(std::move(createSystem)), errors_(errors) {}

CTambloDoc::~CTambloDoc() {
    // Harmless after an earlier shutdownEngine: with controller and host already gone, both steps
    // return at once.
    shutdownEngine();
}

void CTambloDoc::shutdownEngine() {
    // The contents go while the host still exists, because deleteContents has to take the
    // controller away from it.
    deleteContents();
    if (!engineHost_)
        return;
    engineHost_->cleanupAll();
    engineHost_.reset();
}

void CTambloDoc::ensureEngine(os::Window* viewport) {
    // Remembered so that loadRecords can call this again later without the view passing its
    // viewport.
    viewport_ = viewport;
    try {
        if (!engineHost_ && viewport_) {
            engineHost_ = std::make_unique<trelis::EngineHost>(viewport_, createSystem_);
            engineHost_->setSettingsControls(settingsControls_);
        }
        // Without a running host there are no contexts for the controller's camera and ray.
        if (!controller_ && engineHost_ && engineHost_->active()) {
            // Held in a local until attach has succeeded. If attach throws, controller_ stays
            // empty and the next call tries again instead of using a half-attached controller.
            auto controller = std::make_unique<trelis::EditorController>();
            controller->attach();
            controller_ = std::move(controller);
            engineHost_->setController(controller_.get());
            // The port gets its own copy of the name asker, so one set later takes effect only
            // with the next controller.
            port_ = std::make_unique<ControllerPort>(*controller_, askName_);
        }
        if (controller_)
            controller_->setMode(trelis::EditorController::createMode);
    } catch (const trelis::EBaseError& error) {
        errors_.report(error);
    }
}

void CTambloDoc::renderFrame() {
    if (!engineHost_)
        return;
    try {
        engineHost_->renderFrame();
        errors_.frameSucceeded();
    } catch (const trelis::EBaseError& error) {
        errors_.reportFrame(error);
    }
}

void CTambloDoc::handleSizeChange() {
    if (!engineHost_)
        return;
    try {
        engineHost_->handleSizeChange();
    } catch (const trelis::EBaseError& error) {
        errors_.reportFrame(error);
    }
}

void CTambloDoc::guarded(const std::function<void()>& edit) {
    // Taken before the edit runs, since the edit may throw after it has already changed the
    // history.
    const HistoryPlace before = historyPlace(controller_.get());
    try {
        edit();
    } catch (const trelis::EBaseError& error) {
        errors_.report(error);
    }
    // A step made, undone or redone (also by an edit that failed after making it).
    if (historyPlace(controller_.get()) != before) {
        // Raised before the listener is called, so a listener that reads editSerial sees the new
        // value.
        ++editSerial_;
        if (onEdited_)
            onEdited_();
    }
}

bool CTambloDoc::onNewDocument() {
    deleteContents();
    return true;
}

void CTambloDoc::deleteContents() {
    if (!controller_)
        return;
    // No step was made, but anyone comparing serials must see that the level they knew is gone.
    ++editSerial_;
    // The level goes before its controller: the statics' tripods leave its overlay list.
    trelis::GameDatabase::destroy();
    // The host lets go of the controller before it is deleted, and the port, which holds a
    // reference to it, goes first too. Another order would leave one of them pointing at a dead
    // object.
    if (engineHost_)
        engineHost_->setController(nullptr);
    port_.reset();
    controller_.reset();
}

bool CTambloDoc::onOpenDocument(const std::string& path) {
    trelis::LevelRecords records;
    try {
        records = readLevel_ ? readLevel_(path) : trelis::readLevel(path);
    } catch (const std::exception& error) {
        errors_.report(error.what());
        return false;
    }
    return loadRecords(records, std::filesystem::path(path).filename().string());
}

bool CTambloDoc::loadRecords(const trelis::LevelRecords& records, const std::string& levelName) {
    // Deleting first makes ensureEngine build a new controller, and with it an empty history and
    // new name counters. The records must therefore not depend on the level being replaced.
    deleteContents();
    ensureEngine(viewport_);
    // Without a running engine there is no level to load into (its failure was shown).
    if (!controller_)
        return false;
    // An engine error in here is shown, yet the result is still true: the old level is gone either
    // way, so true means "replaced", not "loaded in full".
    try {
        trelis::LevelChanges changes = controller_->changes();
        const std::vector<std::string> problems =
            trelis::LevelLoader(changes, controller_->nameCounters()).load(records);
        const std::string told = trelis::LevelLoader::summary(levelName, problems);
        if (!told.empty())
            os::MessageBoxService::current().show(told, "Tamblo", os::MessageBoxIcon::Warning);
    } catch (const trelis::EBaseError& error) {
        errors_.report(error);
    }
    return true;
}

bool CTambloDoc::onSaveDocument(const std::string& path) {
    try {
        trelis::saveLevel(currentLevel(), path);
    } catch (const trelis::EBaseError& error) {
        errors_.report(error.what());
        return false;
    }
    // Neither the modified mark nor the path name changes here; a caller that wants them to follow
    // the save uses their setters.
    return true;
}

bool CTambloDoc::isModified() const {
    // Two sources count. Saved at step 3, then one edit and one undo: the history is clean again
    // and the level unmodified. With modified_ set, the same undo leaves it modified.
    return modified_ || (controller_ && !controller_->history().isClean());
}

void CTambloDoc::setModifiedFlag(bool modified) {
    modified_ = modified;
    if (!modified && controller_)
        controller_->history().setClean();
}

std::unique_ptr<trelis::LevelCapture> CTambloDoc::startCapture() {
    // Checked first because currentLevel would otherwise make a new database just to capture it.
    if (!controller_)
        return nullptr;
    return std::make_unique<trelis::LevelCapture>(currentLevel());
}

std::string CTambloDoc::reloadData(bool definitions) {
    if (!engineHost_ || !controller_)
        return "no level is open";
    // A bundle failure does not stop the definitions from being reloaded. It is returned at the
    // end, unless a failure of the definitions returns its own text earlier.
    std::string failure;
    try {
        engineHost_->reloadBundles();
    } catch (const trelis::EBaseError& error) {
        failure = error.what();
    }
    if (!definitions)
        return failure;

    // The new definitions are read aside first: any error they write keeps the current ones.
    try {
        // The tap lives only as long as this block, so errors written during the later rebuild are
        // not taken for errors of the trial.
        ChannelTap errors(trelis::errorChannel());
        auto* scripts = trelis::ScriptBundle::pointer();
        auto* collisionMeshes = trelis::CollisionMeshBundle::pointer();
        if (!scripts || !collisionMeshes)
            return "no game data is loaded";
        // Built only to see whether it complains, then dropped. The definitions in use are read
        // again when the rebuilt level makes its new database.
        const trelis::GameDefinitions trial(*scripts, *collisionMeshes);
        if (!errors.lines().empty())
            return "the definitions were not reloaded: " + errors.lines().front();
    } catch (const trelis::EBaseError& error) {
        return std::string("the definitions were not reloaded: ") + error.what();
    }

    // The level's records, which keep everything (even what cannot be built), are built again
    // on the new definitions.
    // The rebuilt level starts a new history: the modified mark carries over as a flag.
    const bool modified = isModified();
    // Copied by value, because loadRecords destroys this controller together with its camera.
    const int mode = controller_->mode();
    const math::Matrix camera = controller_->camera()->local();
    const float orbit = controller_->cameraController().orbitDistance();
    std::optional<std::pair<std::string, std::string>> selectedTag;
    if (const trelis::TagSlot* tag = controller_->linkTag())
        selectedTag.emplace(tag->owner->name(), tag->tag->name);
    const std::string name =
        pathName_.empty() ? "Untitled" : std::filesystem::path(pathName_).filename().string();
    // The capture is complete before loadRecords starts, so the old level can be deleted inside
    // the call. From here on controller_ is a different object.
    if (!loadRecords(trelis::captureLevel(currentLevel()), name))
        return "the level could not be rebuilt";
    // The saved step went with the old history, so undoing cannot clear this mark; only
    // setModifiedFlag(false) can.
    modified_ = modified;
    // Has to follow loadRecords, where ensureEngine put the new controller in create mode.
    controller_->setMode(mode);
    controller_->camera()->setLocal(camera);
    controller_->cameraController().setOrbitDistance(orbit);
    if (selectedTag) {
        // If the static is no longer found under its name, no tag is selected again.
        if (auto found = trelis::GameDatabase::instance().level().findStatic(selectedTag->first))
            controller_->setLinkTag(found->findTagSlot(selectedTag->second));
    }
    return failure;
}

// The port is replaced with every controller, so a pointer from here must not be kept across New,
// Open or a reload with definitions.
EditorPort* CTambloDoc::editor() const {
    return port_.get();
}

std::vector<std::string> CTambloDoc::staticClassNames() const {
    std::vector<std::string> names;
    // Asking for the definitions can be what first reads them, so the engine's error may arise
    // here.
    try {
        for (const auto& [name, definition] :
             trelis::GameDatabase::instance().definitions().staticClasses())
            names.push_back(name);
    } catch (const trelis::EBaseError& error) {
        errors_.report(error);
    }
    return names;
}

std::vector<std::string> CTambloDoc::thingClassNames() const {
    std::vector<std::string> names;
    try {
        for (const auto& [name, definition] :
             trelis::GameDatabase::instance().definitions().thingClasses())
            names.push_back(name);
    } catch (const trelis::EBaseError& error) {
        errors_.report(error);
    }
    return names;
}

} // namespace tamblo
