#pragma once

#include <QDialog>

#include <string>

class QLineEdit;

namespace tamblo {

// The "Name" dialog: one edit box with the name, OK and Cancel.
class NameDialog final : public QDialog {
public:
    explicit NameDialog(const std::string& name, QWidget* parent = nullptr);
    std::string name() const;
    QLineEdit* edit() const { return edit_; }

    // Runs the dialog modally on name: OK stores the edited text, Cancel leaves
    // name as it was.
    static void ask(std::string& name, QWidget* parent);

private:
    QLineEdit* edit_;
};

} // namespace tamblo
