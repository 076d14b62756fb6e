#pragma once

#include "editor/controller/EditorController.h"
#include "game/level/LevelRecords.h"

namespace trelis {

class EngineHost;
class Level;

// A level opened as the editor opens it, without the editor's window: a new editor controller
// attached on the engine host, the records loaded into the database's level through it. The
// host must outlive it; the database goes with it.
class OpenedLevel {
public:
    OpenedLevel(EngineHost& host, const LevelRecords& records);
    OpenedLevel(const OpenedLevel&) = delete;
    OpenedLevel& operator=(const OpenedLevel&) = delete;
    ~OpenedLevel();

    EditorController& controller() { return controller_; }
    Level& level();

private:
    EngineHost& host_;
    EditorController controller_;
};

} // namespace trelis
