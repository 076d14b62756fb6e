#pragma once

#include "app/doc/NameAsker.h"

#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;

namespace tamblo {

// The "Name" dialog: one edit box with the name, OK and Cancel. OK on a name
// the refusal turns down shows why below the buttons and keeps the dialog open.
class NameDialog final : public QDialog {
public:
    NameDialog(const std::string& name, NameRefusal refusal, QWidget* parent = nullptr);
    std::string name() const;
    QLineEdit* edit() const { return edit_; }
    // Why the last OK was refused (hidden while none was).
    QLabel* message() const { return message_; }

    // Runs the dialog modally on name: OK on an accepted name stores it, Cancel
    // leaves name as it was.
    static void ask(std::string& name, const NameRefusal& refusal, QWidget* parent);

private:
    void tryAccept();

    NameRefusal refusal_;
    QLineEdit* edit_;
    QLabel* message_;
};

} // namespace tamblo
