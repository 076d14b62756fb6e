#pragma once

#include "app/doc/NameAsker.h"
#include "engine/framework/DeviceApp.h"
#include "game/level/LevelRecords.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace os {
class Window;
}
namespace trelis {
class DeviceSettingsControls;
class LevelCapture;
class EditorController;
class EngineHost;
struct LevelRecords;
} // namespace trelis

namespace tamblo {

class ControllerPort;
class EditorPort;
class EngineErrorReporter;

// The document: one level. It owns the engine host, made once on the view's
// viewport and kept across New and Open, and the editor controller, made anew
// for every level. The level lives in the process-wide game database, which
// deleteContents destroys, so each new or opened level reads the definitions
// again.
class CTambloDoc {
public:
    using SystemFactory = trelis::DeviceApp::SystemFactory;

    // Engine errors at the document's calls are shown through the reporter (not
    // owned) and the document goes on.
    CTambloDoc(SystemFactory createSystem, EngineErrorReporter& errors);
    ~CTambloDoc();
    CTambloDoc(const CTambloDoc&) = delete;
    CTambloDoc& operator=(const CTambloDoc&) = delete;

    // Destroys the level and the controller, shuts the engine host down and
    // deletes it (before its viewport goes).
    void shutdownEngine();
    // Remembers the viewport; makes the engine host on it and the controller when
    // missing; then create mode.
    void ensureEngine(os::Window* viewport);
    // deleteContents; the view's first update makes the new controller.
    bool onNewDocument();
    // Destroys the game database and the controller (when there is one).
    void deleteContents();
    // Reads the whole file first: a file that cannot be read is reported and
    // leaves the open level as it was (false). Else the level is replaced by it
    // (false when no engine runs to load it into).
    bool onOpenDocument(const std::string& path);
    // Writes the level; a file that cannot be written is reported (false) and a
    // previous file stays as it was.
    bool onSaveDocument(const std::string& path);

    // A capture of the level a slice at a time, or null without a level.
    std::unique_ptr<trelis::LevelCapture> startCapture();
    // Changes with every edit that moves the edit history and whenever the level goes.
    std::uint64_t editSerial() const { return editSerial_; }
    // The game data read again while the level stays open: the bundles' files (one that
    // fails keeps its previous version); with definitions, also the definition files, and
    // the level rebuilt from its records on them, its mode, camera and selected tag kept
    // (by name). Definitions that do not read cleanly are not taken: the level stays as it
    // was. The empty text on success, else what failed (shown nowhere: the caller
    // reports it).
    std::string reloadData(bool definitions);

    // Modified when marked so, or when the level's history is not at its saved step (so undoing
    // back to it clears the mark). Clearing the mark makes the present step the saved one.
    bool isModified() const;
    void setModifiedFlag(bool modified);
    const std::string& pathName() const { return pathName_; }
    void setPathName(const std::string& path) { pathName_ = path; }

    trelis::EngineHost* engineHost() const { return engineHost_.get(); }
    trelis::EditorController* editorController() const { return controller_.get(); }
    // One frame now; an engine error is reported as a frame's (shown once while
    // the following frames repeat it) and the editor goes on.
    void renderFrame();
    // The viewport changed size: the device follows it; an error as a frame's.
    void handleSizeChange();
    // Runs an edit; an engine error it raises is reported and the editor goes on. An edit
    // that moved the edit history is told to onEdited.
    void guarded(const std::function<void()>& edit);
    void setOnEdited(std::function<void()> onEdited) { onEdited_ = std::move(onEdited); }
    // The controller as the view uses it, or none before the first update.
    EditorPort* editor() const;
    // The class names of the current definitions, in their name order (none when
    // the definitions cannot be read, which is reported).
    std::vector<std::string> staticClassNames() const;
    std::vector<std::string> thingClassNames() const;

    // The device settings dialog's controls the engine host is given (not owned).
    void setSettingsControls(trelis::DeviceSettingsControls* controls) {
        settingsControls_ = controls;
    }

    // How a level file is read for Open (the editor's shows its progress); by default at once.
    using LevelReading = std::function<trelis::LevelRecords(const std::string& path)>;
    void setLevelReading(LevelReading read) { readLevel_ = std::move(read); }

    // How renaming asks for a name (the view's name dialog).
    void setNameAsker(NameAsker ask) { askName_ = std::move(ask); }

private:
    // Replaces the level by the records (false when no engine runs to build them in); what
    // could not be built is shown in one box naming the level.
    bool loadRecords(const trelis::LevelRecords& records, const std::string& levelName);

    SystemFactory createSystem_;
    EngineErrorReporter& errors_;
    os::Window* viewport_ = nullptr;
    std::unique_ptr<trelis::EngineHost> engineHost_;
    std::unique_ptr<trelis::EditorController> controller_;
    std::unique_ptr<ControllerPort> port_;
    NameAsker askName_;
    LevelReading readLevel_;
    std::function<void()> onEdited_;
    trelis::DeviceSettingsControls* settingsControls_ = nullptr;
    std::string pathName_;
    bool modified_ = false;
    std::uint64_t editSerial_ = 0;
};

} // namespace tamblo
