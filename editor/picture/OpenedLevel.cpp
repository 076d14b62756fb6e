/*
 * Attaches the controller before loading, because the records go in through its changes and name
 * counters. The destructor ends by destroying the database.
 */
#include "editor/picture/OpenedLevel.h"

#include "editor/world/GameDatabase.h"
#include "editor/world/LevelChanges.h"
#include "editor/world/LevelLoader.h"
#include "host/EngineHost.h"

namespace trelis {

OpenedLevel::OpenedLevel(EngineHost& host, const LevelRecords& records) : host_(host) {
    controller_.attach();
    LevelChanges changes = controller_.changes();
    LevelLoader(changes, controller_.nameCounters()).load(records);
}

OpenedLevel::~OpenedLevel() {
    // Another frame step may have taken the controller's place; that one stays.
    if (host_.controller() == &controller_) {
        host_.setController(nullptr);
    }
    GameDatabase::destroy();
}

Level& OpenedLevel::level() {
    return GameDatabase::instance().level();
}

} // namespace trelis
