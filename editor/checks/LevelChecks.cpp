/*
 * Resolves the records once into a LevelIndex and passes it to each step in turn; all steps append
 * to one list, so the order of the calls is the order of the report. checkLinks must run before
 * the last two steps, which work on the links it returns.
 */
#include "editor/checks/LevelChecks.h"

#include "editor/checks/CheckSteps.h"
#include "editor/checks/LevelIndex.h"

namespace trelis {

std::vector<Problem> checkLevel(const LevelRecords& records, const GameDefinitions& definitions,
                                AssetProbe& assets, const CheckTolerances& tolerances) {
    const LevelIndex level(records, definitions);
    Problems problems;
    checkDuplicateNames(level, problems);
    checkMatrices(level, problems);
    checkClasses(level, problems);
    checkAssets(level, assets, problems);
    checkThingStatics(level, problems);
    const std::vector<const LinkRecord*> links = checkLinks(level, problems);
    checkLinkPlacements(level, links, tolerances, problems);
    checkOpenJoints(level, links, tolerances, problems);
    return problems;
}

} // namespace trelis
