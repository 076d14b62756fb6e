/*
 * Asks for a name in a small fixed-size dialog laid out in dialog units. OK goes through
 * tryAccept, which closes the dialog only when the refusal callback returns an empty reason;
 * otherwise the reason appears in a label that was hidden until then.
 */
#include "app/view/NameDialog.h"

#include "app/view/DialogUnits.h"
#include "app/view/TitleFit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tamblo {

NameDialog::NameDialog(const std::string& name, NameRefusal refusal, QWidget* parent)
    : QDialog(parent), refusal_(std::move(refusal)) {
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
    message_ = new QLabel(this);
    // Starts at unit 37 of a dialog 38 units high, so it has room only after tryAccept has added
    // 20 units: the label ends at 55, the dialog at about 58.
    message_->setGeometry(units.rect(5, 37, 95, 18));
    message_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    message_->setWordWrap(true);
    message_->hide();
    connect(ok, &QPushButton::clicked, this, &NameDialog::tryAccept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::string NameDialog::name() const {
    return edit_->text().toStdString();
}

void NameDialog::tryAccept() {
    // Without a refusal callback every name is accepted, an empty one included.
    const std::string why = refusal_ ? refusal_(name()) : std::string();
    if (why.empty()) {
        accept();
        return;
    }
    // The dialog grows by the message's row and stays open on the name to mend.
    message_->setText(QString::fromStdString(why));
    // Hidden only before the first refusal, so repeated refusals change the text without growing
    // the dialog again. The current width is kept because fitTitle may have widened it.
    if (message_->isHidden()) {
        setFixedSize(width(), height() + DialogUnits(font()).y(20));
        message_->show();
    }
    edit_->setFocus();
    edit_->selectAll();
}

void NameDialog::ask(std::string& name, const NameRefusal& refusal, QWidget* parent) {
    NameDialog dialog(name, refusal, parent);
    if (dialog.exec() == QDialog::Accepted)
        name = dialog.name();
}

} // namespace tamblo
