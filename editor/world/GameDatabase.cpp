/*
 * Makes the definitions and then an empty level, from bundles that must exist beforehand: a
 * missing one throws before either is made.
 */
#include "editor/world/GameDatabase.h"

#include "engine/console/EDXError.h"
#include "game/lua/ScriptBundle.h"
#include "resource/CollisionMeshBundle.h"

namespace trelis {

namespace {

// E_FAIL: the failure has no call of its own to report.
constexpr std::int32_t failedResult = static_cast<std::int32_t>(0x80004005);

template <class Bundle> Bundle& existing(const char* missing) {
    Bundle* const bundle = Bundle::pointer();
    if (!bundle) {
        throwDXError(failedResult, missing);
    }
    return *bundle;
}

} // namespace

GameDatabase::GameDatabase() {
    ScriptBundle& scripts = existing<ScriptBundle>("no script bundle");
    CollisionMeshBundle& collisionMeshes =
        existing<CollisionMeshBundle>("no collision mesh bundle");
    definitions_ = std::make_unique<GameDefinitions>(scripts, collisionMeshes);
    level_ = std::make_unique<Level>();
}

GameDatabase::~GameDatabase() {
    // Reset by hand to fix the order: left to themselves, the members would go in reverse order of
    // declaration, the level first.
    definitions_.reset();
    level_.reset();
}

} // namespace trelis
