#pragma once

#include "editor/checks/BundleAssetProbe.h"
#include "editor/checks/Problem.h"
#include "game/level/LevelRecords.h"

#include <QDockWidget>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tamblo {

class CTambloDoc;
class ProblemsPanel;

// View > Problems: the open level's problems, checked a moment after the level last changed
// (open, save, every edit), so a run of edits or a drag costs one check, and a level that has
// not changed is not checked again; its title shows the count. "Link" on an open joint links its
// two tags through the controller's link operation, one step of the history.
class ProblemsDock final : public QDockWidget {
public:
    ProblemsDock(CTambloDoc& document, QWidget* parent);
    ~ProblemsDock() override;

    ProblemsPanel& panel() { return *panel_; }

    // Checks again once the level has been left alone for a moment.
    void scheduleRefresh();
    // Checks the level now (no level: no problems).
    void refreshNow();

    // Asked to show a record (a static or thing name).
    std::function<void(const std::string& record)> onFocus;
    // After a fix has changed the level.
    std::function<void()> onLevelChanged;

private:
    void link(const trelis::Problem& problem);

    CTambloDoc& document_;
    ProblemsPanel* panel_;
    QTimer timer_;
    // The answers are those of one game database's data.
    std::unique_ptr<trelis::BundleAssetProbe> assets_;
    const void* assetsDatabase_ = nullptr;
    // The records last checked: an unchanged level is not checked again.
    std::optional<trelis::LevelRecords> checked_;
};

} // namespace tamblo
