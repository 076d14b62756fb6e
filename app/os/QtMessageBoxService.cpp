/*
 * Shows each message in a Qt box with an OK button and returns once the user closes it. Icons
 * other than Error appear as a warning.
 */
#include "app/os/QtMessageBoxService.h"

#include <QMessageBox>
#include <QString>

namespace tamblo {

void QtMessageBoxService::show(const std::string& text, const std::string& caption,
                               os::MessageBoxIcon icon) {
    QMessageBox box(
        icon == os::MessageBoxIcon::Error ? QMessageBox::Critical : QMessageBox::Warning,
        QString::fromStdString(caption), QString::fromStdString(text), QMessageBox::Ok, parent_);
    box.exec();
}

} // namespace tamblo
