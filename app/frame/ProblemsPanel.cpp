/*
 * Shows problems as rows and turns a double-click or the button into a call with the problem
 * behind the selected row. Each row holds its problem's index in problems_, and selected uses it
 * to find the problem again, so setProblems has to replace the vector and the rows together.
 */
#include "app/frame/ProblemsPanel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tamblo {

ProblemsPanel::ProblemsPanel(QWidget* parent)
    : QWidget(parent), list_(new QTreeWidget), link_(new QPushButton("&Link")) {
    list_->setColumnCount(3);
    list_->setHeaderLabels({"Severity", "Kind", "Problem"});
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->header()->setStretchLastSection(true);
    link_->setToolTip("Link the two tags of the selected open joint");
    link_->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(link_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The list and the button are made without a parent; the layouts give them to this panel,
    // which then owns them.
    layout->addWidget(list_);
    layout->addLayout(buttons);
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (const trelis::Problem* problem = selected(); problem && onFocus)
            onFocus(*problem);
    });
    connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] {
        const trelis::Problem* problem = selected();
        link_->setEnabled(problem && problem->kind == trelis::ProblemKind::openJoint);
    });
    connect(link_, &QPushButton::clicked, this, [this] {
        if (const trelis::Problem* problem = selected();
            problem && problem->kind == trelis::ProblemKind::openJoint && onLink)
            onLink(*problem);
    });
}

void ProblemsPanel::setProblems(std::vector<trelis::Problem> problems) {
    // An unchanged list keeps its rows, and with them the selection.
    if (problems == problems_)
        return;
    problems_ = std::move(problems);
    list_->clear();
    QList<QTreeWidgetItem*> rows;
    rows.reserve(static_cast<qsizetype>(problems_.size()));
    for (std::size_t index = 0; index < problems_.size(); ++index) {
        const trelis::Problem& problem = problems_[index];
        auto* row = new QTreeWidgetItem({trelis::severityName(problem.severity),
                                         trelis::kindName(problem.kind),
                                         QString::fromStdString(problem.message)});
        row->setData(0, Qt::UserRole, static_cast<qulonglong>(index));
        // The whole message can be read here when the column is too narrow for it.
        row->setToolTip(2, QString::fromStdString(problem.message));
        rows.append(row);
    }
    list_->addTopLevelItems(rows);
    // The new rows start unselected, so there is nothing to link yet.
    link_->setEnabled(false);
}

// The pointer leads into problems_ and holds only until setProblems next replaces the list.
const trelis::Problem* ProblemsPanel::selected() const {
    const QTreeWidgetItem* row = list_->currentItem();
    // A row can stay current after it has been deselected, so being current is not enough.
    if (!row || !row->isSelected())
        return nullptr;
    const auto index = row->data(0, Qt::UserRole).toULongLong();
    return index < problems_.size() ? &problems_[index] : nullptr;
}

} // namespace tamblo
