#pragma once

#include "editor/checks/AssetProbe.h"
#include "editor/checks/CheckTolerances.h"
#include "editor/checks/LevelIndex.h"
#include "editor/checks/Problem.h"
#include "resource/ResourceLog.h"

#include <string>
#include <vector>

// The steps of checkLevel, each adding its problems in record order.

namespace trelis {

using Problems = std::vector<Problem>;

// Names used by more than one static, or by more than one thing.
void checkDuplicateNames(const LevelIndex& level, Problems& problems);
// Stored matrices that are not finite or cannot be inverted.
void checkMatrices(const LevelIndex& level, Problems& problems);
// Classes the definitions do not know.
void checkClasses(const LevelIndex& level, Problems& problems);
// Things whose static is not in the level.
void checkThingStatics(const LevelIndex& level, Problems& problems);
// Meshes, textures, effects and collision meshes of the classes in use that do not load.
void checkAssets(const LevelIndex& level, AssetProbe& assets, Problems& problems);
// Links the editor cannot make; returns those it makes, in file order.
std::vector<const LinkRecord*> checkLinks(const LevelIndex& level, Problems& problems);
// Made links whose second static is not where the link puts it.
void checkLinkPlacements(const LevelIndex& level, const std::vector<const LinkRecord*>& links,
                         const CheckTolerances& tolerances, Problems& problems);
// Free tags of two statics that lie on each other.
void checkOpenJoints(const LevelIndex& level, const std::vector<const LinkRecord*>& links,
                     const CheckTolerances& tolerances, Problems& problems);

} // namespace trelis
