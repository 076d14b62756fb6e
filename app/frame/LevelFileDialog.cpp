/*
 * Asks for a level file to open or save and carries the folder from one dialog to the next through
 * the settings. The constructor picks the mode and the starting folder; ask runs the dialog,
 * completes the name and stores the folder.
 */
#include "app/frame/LevelFileDialog.h"

#include "app/frame/EditorSettings.h"
#include "app/view/TitleFit.h"

#include <QDir>
#include <QFileInfo>

namespace tamblo {

namespace {

constexpr const char* kFolderKey = "files/lastFolder";

} // namespace

LevelFileDialog::LevelFileDialog(Purpose purpose, const QString& suggested, QWidget* parent)
    : QFileDialog(parent, purpose == Purpose::open ? "Open" : "Save As") {
    setNameFilters({"Tamblo levels (*.lua)", "All files (*)"});
    setAcceptMode(purpose == Purpose::open ? AcceptOpen : AcceptSave);
    setFileMode(purpose == Purpose::open ? ExistingFile : AnyFile);
    if (suggested.isEmpty()) {
        setDirectory(lastFolder());
    } else {
        const QFileInfo file(suggested);
        setDirectory(file.absolutePath());
        selectFile(file.fileName());
    }
    fitTitle(*this);
}

QString LevelFileDialog::ask(Purpose purpose, const QString& suggested, QWidget* parent) {
    LevelFileDialog dialog(purpose, suggested, parent);
    // Cancelling leaves before the folder is stored, so the last one stays.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // When saving under the levels filter, "cave" becomes "cave.lua", while "cave.v2" stays as it
    // is because it has the suffix "v2".
    QString path = dialog.selectedFiles().first();
    // A name typed without extension under the levels filter is a level file.
    if (purpose == Purpose::save && QFileInfo(path).suffix().isEmpty() &&
        dialog.selectedNameFilter().contains("*.lua"))
        path += ".lua";
    rememberFolderOf(path);
    return path;
}

QString LevelFileDialog::lastFolder() {
    const QString folder = EditorSettings().value(kFolderKey).toString();
    // A stored folder that has since been removed is passed over.
    return !folder.isEmpty() && QDir(folder).exists() ? folder : QDir::currentPath();
}

void LevelFileDialog::rememberFolderOf(const QString& file) {
    EditorSettings().setValue(kFolderKey, QFileInfo(file).absolutePath());
}

} // namespace tamblo
