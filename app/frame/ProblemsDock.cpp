/*
 * Checks the open level, lists its problems and carries the panel's requests back to the level.
 * scheduleRefresh starts a one-shot timer that leads to refreshNow, which captures the level as
 * records, compares them with those last checked and fills the panel if they differ. In the other
 * direction, link changes the level through the controller, calls onLevelChanged and checks again.
 */
#include "app/frame/ProblemsDock.h"

#include "app/doc/CTambloDoc.h"
#include "app/frame/ProblemsPanel.h"
#include "editor/checks/LevelChecks.h"
#include "editor/controller/EditorController.h"
#include "editor/world/GameDatabase.h"
#include "editor/world/LevelFile.h"
#include "game/entities/StaticEntity.h"

#include <exception>

namespace tamblo {

namespace {

// Long enough for a run of edits or a drag to pass first.
constexpr int kRefreshDelayMs = 300;

} // namespace

ProblemsDock::ProblemsDock(CTambloDoc& document, QWidget* parent)
    : QDockWidget("Problems", parent), document_(document), panel_(new ProblemsPanel) {
    // QMainWindow saves and restores a dock's place under its object name.
    setObjectName("problems");
    setWidget(panel_);
    toggleViewAction()->setText("&Problems");
    toggleViewAction()->setStatusTip("Show or hide the list of the level's problems");
    timer_.setSingleShot(true);
    timer_.setInterval(kRefreshDelayMs);
    connect(&timer_, &QTimer::timeout, this, [this] { refreshNow(); });
    panel_->onFocus = [this](const trelis::Problem& problem) {
        if (onFocus && !problem.records.empty())
            onFocus(problem.records.front());
    };
    panel_->onLink = [this](const trelis::Problem& problem) { link(problem); };
}

ProblemsDock::~ProblemsDock() = default;

void ProblemsDock::scheduleRefresh() {
    timer_.start();
}

void ProblemsDock::refreshNow() {
    // This check also serves a refresh that is still waiting.
    timer_.stop();
    std::vector<trelis::Problem> problems;
    trelis::GameDatabase* const database = trelis::GameDatabase::pointer();
    if (document_.editorController() && database) {
        if (assetsDatabase_ != database) {
            assets_ = std::make_unique<trelis::BundleAssetProbe>();
            assetsDatabase_ = database;
            // Another database can bring other definitions and assets, so even equal records must
            // be checked again.
            checked_.reset();
        }
        try {
            trelis::LevelRecords records = trelis::captureLevel(database->level());
            if (checked_ && records == *checked_)
                return;
            problems = trelis::checkLevel(records, database->definitions(), *assets_);
            // Kept only after checkLevel has returned: if it throws, the next refresh tries the
            // same records again.
            checked_ = std::move(records);
        } catch (const std::exception&) {
            // The engine reports its own errors; the list keeps what it showed.
            return;
        }
    } else {
        // Otherwise reopening the same level would match the old records and return with the list
        // still empty.
        checked_.reset();
    }
    setWindowTitle(QString("Problems (%1)").arg(problems.size()));
    panel_->setProblems(std::move(problems));
}

void ProblemsDock::link(const trelis::Problem& problem) {
    trelis::EditorController* const controller = document_.editorController();
    trelis::GameDatabase* const database = trelis::GameDatabase::pointer();
    if (!controller || !database || problem.records.size() != 2 || problem.tags.size() != 2)
        return;
    trelis::Level& level = database->level();
    const auto first = level.findStatic(problem.records[0]);
    const auto second = level.findStatic(problem.records[1]);
    trelis::TagSlot* const open = first ? first->findTagSlot(problem.tags[0]) : nullptr;
    if (!open || !second || !controller->linkNewStatic(*open, *second, problem.tags[1]))
        return;
    // One step of the history, which the document's modified mark follows.
    if (onLevelChanged)
        onLevelChanged();
    // This can replace the panel's list, which problem refers into, so problem must not be used
    // after it.
    refreshNow();
}

} // namespace tamblo
