#include "app/view/NameDialog.h"

#include "app/view/DialogUnits.h"
#include "app/view/TitleFit.h"

#include <QLineEdit>
#include <QPushButton>

namespace tamblo {

NameDialog::NameDialog(const std::string& name, QWidget* parent) : QDialog(parent) {
    setWindowTitle("Name");
    const DialogUnits units(font());
    setFixedSize(units.size(107, 38));
    fitTitle(*this);
    edit_ = new QLineEdit(QString::fromStdString(name), this);
    edit_->setGeometry(units.rect(5, 5, 95, 14));
    edit_->selectAll();
    auto* ok = new QPushButton("OK", this);
    ok->setGeometry(units.rect(5, 20, 45, 14));
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setGeometry(units.rect(55, 20, 45, 14));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::string NameDialog::name() const {
    return edit_->text().toStdString();
}

void NameDialog::ask(std::string& name, QWidget* parent) {
    NameDialog dialog(name, parent);
    if (dialog.exec() == QDialog::Accepted)
        name = dialog.name();
}

} // namespace tamblo
