#pragma once

#include "editor/world/Level.h"
#include "engine/records/ProcessWide.h"
#include "game/defs/GameDefinitions.h"

#include <memory>

namespace trelis {

// The process-wide owner of the game's definitions and of the level being edited. Made on first
// use (instance()): the definitions are read first, from the script and collision mesh bundles,
// then an empty level is made. The document destroys it (destroy()) when its contents go, so
// every new or opened level starts with freshly read definitions.
class GameDatabase : public ProcessWide<GameDatabase> {
public:
    // Throws trelis::EDXError when the script or collision mesh bundle does not exist.
    GameDatabase();
    GameDatabase(const GameDatabase&) = delete;
    GameDatabase& operator=(const GameDatabase&) = delete;
    // The definitions first, then the level.
    ~GameDatabase();

    const GameDefinitions& definitions() const { return *definitions_; }
    Level& level() { return *level_; }

private:
    std::unique_ptr<GameDefinitions> definitions_;
    std::unique_ptr<Level> level_;
};

} // namespace trelis
