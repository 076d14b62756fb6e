#pragma once

#include "editor/recovery/AutosaveEntry.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace tamblo {

// "Recover Levels": the autosaves of editors that did not end cleanly, each with its level's
// name, the time it was saved and its size. Recover closes the dialog with the selected one
// chosen; Discard deletes the selected one (a failure is shown in the dialog); Later keeps the
// rest for the next start.
class RecoveryDialog final : public QDialog {
public:
    // Deletes an autosave; throws std::runtime_error when it cannot.
    using Discard = std::function<void(const trelis::AutosaveEntry&)>;

    RecoveryDialog(std::vector<trelis::AutosaveEntry> entries, Discard discard,
                   QWidget* parent = nullptr);

    // The autosave to recover once the dialog was accepted.
    const trelis::AutosaveEntry& chosen() const { return entries_.at(chosen_); }

    QTreeWidget* list() const { return list_; }
    QPushButton* recoverButton() const { return recover_; }
    QPushButton* discardButton() const { return discard_; }
    QLabel* failureText() const { return failure_; }

private:
    void recoverSelected();
    void discardSelected();
    void updateButtons();
    // The entry of the selected row, or -1.
    int selectedEntry() const;

    std::vector<trelis::AutosaveEntry> entries_;
    Discard discardEntry_;
    int chosen_ = -1;
    QTreeWidget* list_;
    QLabel* failure_;
    QPushButton* recover_;
    QPushButton* discard_;
};

} // namespace tamblo
