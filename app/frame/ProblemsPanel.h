#pragma once

#include "editor/checks/Problem.h"

#include <QWidget>

#include <functional>
#include <vector>

class QPushButton;
class QTreeWidget;

namespace tamblo {

// The list of the open level's problems, one row each (severity, kind, message). A
// double-click on a row asks to focus the view on its first record; "Link" links the two
// tags of the selected open joint.
class ProblemsPanel final : public QWidget {
public:
    explicit ProblemsPanel(QWidget* parent = nullptr);

    void setProblems(std::vector<trelis::Problem> problems);
    const std::vector<trelis::Problem>& problems() const { return problems_; }
    QTreeWidget& list() { return *list_; }
    QPushButton& linkButton() { return *link_; }

    std::function<void(const trelis::Problem&)> onFocus;
    std::function<void(const trelis::Problem&)> onLink;

private:
    // The problem of the selected row, or null.
    const trelis::Problem* selected() const;

    std::vector<trelis::Problem> problems_;
    QTreeWidget* list_;
    QPushButton* link_;
};

} // namespace tamblo
