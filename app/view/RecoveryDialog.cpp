/*
 * Lists autosave entries in a tree and lets the user recover one, discard some or leave them. Each
 * row carries the index of its entry, and the button handlers go through that index rather than
 * the row's position. Recovering stores the index in chosen_ and accepts the dialog; discarding
 * calls the supplied callback and then removes the row. The entries themselves stay in the vector
 * until the dialog is destroyed.
 */
#include "app/view/RecoveryDialog.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <stdexcept>

namespace tamblo {

namespace {

constexpr int kEntryRole = Qt::UserRole;

// Converts to milliseconds since the epoch, as QDateTime takes them, and formats the result in the
// default locale's short form.
QString savedAt(std::chrono::system_clock::time_point time) {
    const auto since =
        std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch());
    return QLocale().toString(QDateTime::fromMSecsSinceEpoch(since.count()), QLocale::ShortFormat);
}

} // namespace

RecoveryDialog::RecoveryDialog(std::vector<trelis::AutosaveEntry> entries, Discard discard,
                               QWidget* parent)
    : QDialog(parent), entries_(std::move(entries)), discardEntry_(std::move(discard)),
      list_(new QTreeWidget), failure_(new QLabel), recover_(new QPushButton("&Recover")),
      discard_(new QPushButton("&Discard")) {
    setWindowTitle("Recover Levels");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Tamblo did not end cleanly while editing these levels. "
                                 "Recover opens the autosaved level; saving it replaces its "
                                 "file."));
    list_->setHeaderLabels({"Level", "Saved", "Size"});
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    for (std::size_t index = 0; index < entries_.size(); ++index) {
        const trelis::AutosaveEntry& entry = entries_[index];
        auto* row = new QTreeWidgetItem(
            list_, {QString::fromStdString(entry.levelName()), savedAt(entry.time),
                    QLocale().formattedDataSize(static_cast<qint64>(entry.size))});
        // Row positions shift after a discard but entries_ does not shrink, so the stored index
        // stays right: with three entries, discarding the first leaves a top row that still holds
        // 1.
        row->setData(0, kEntryRole, static_cast<int>(index));
        row->setToolTip(0, entry.levelPath.empty() ? "Never saved"
                                                   : QString::fromStdString(entry.levelPath));
    }
    for (int column = 0; column < 3; ++column)
        list_->resizeColumnToContents(column);
    layout->addWidget(list_);
    failure_->setWordWrap(true);
    failure_->hide();
    layout->addWidget(failure_);

    auto* buttons = new QDialogButtonBox;
    buttons->addButton(recover_, QDialogButtonBox::AcceptRole);
    buttons->addButton(discard_, QDialogButtonBox::DestructiveRole);
    QPushButton* later = buttons->addButton("&Later", QDialogButtonBox::RejectRole);
    later->setToolTip("Keep these levels to recover at the next start");
    layout->addWidget(buttons);
    recover_->setDefault(true);
    connect(recover_, &QPushButton::clicked, this, [this] { recoverSelected(); });
    connect(discard_, &QPushButton::clicked, this, [this] { discardSelected(); });
    connect(later, &QPushButton::clicked, this, &QDialog::reject);
    connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] { updateButtons(); });
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { recoverSelected(); });
    // Selecting the first row lets Recover, the default button, work at once.
    if (list_->topLevelItemCount() > 0)
        list_->setCurrentItem(list_->topLevelItem(0));
    // Needed for an empty list too, where no row gets selected and both buttons must be disabled.
    updateButtons();
}

// Returns an index into entries_, not a row number; -1 stands for no selection.
int RecoveryDialog::selectedEntry() const {
    const QList<QTreeWidgetItem*> selected = list_->selectedItems();
    return selected.isEmpty() ? -1 : selected.front()->data(0, kEntryRole).toInt();
}

void RecoveryDialog::updateButtons() {
    const bool any = selectedEntry() >= 0;
    recover_->setEnabled(any);
    discard_->setEnabled(any);
}

void RecoveryDialog::recoverSelected() {
    chosen_ = selectedEntry();
    // Without a selection chosen_ is -1 and the dialog stays open. Accepting only with a valid
    // index matters because chosen() would throw std::out_of_range for -1.
    if (chosen_ >= 0)
        accept();
}

void RecoveryDialog::discardSelected() {
    const int index = selectedEntry();
    if (index < 0)
        return;
    // The callback runs before the row is touched, so after a std::runtime_error the row remains
    // and can be tried again. Other exception types are not caught here.
    try {
        discardEntry_(entries_[static_cast<std::size_t>(index)]);
    } catch (const std::runtime_error& error) {
        failure_->setText(QString("Cannot discard: %1").arg(error.what()));
        failure_->show();
        return;
    }
    // Clears the message of an earlier failed attempt.
    failure_->hide();
    // Deleting the item also takes it out of the tree, so the count below already excludes it.
    // With the last row gone nothing is left to recover, and the dialog closes as rejected.
    delete list_->selectedItems().front();
    if (list_->topLevelItemCount() == 0)
        reject();
}

} // namespace tamblo
