#pragma once

#include <QFileDialog>

namespace tamblo {

// The Open and Save As dialogs of level files: "Tamblo levels (*.lua)" and
// "All files", starting in the folder a level was last opened from or saved to
// (kept in the settings), or the named file's folder when there is one.
class LevelFileDialog final : public QFileDialog {
public:
    enum class Purpose { open, save };

    // suggested: the file Save As proposes (may be empty).
    LevelFileDialog(Purpose purpose, const QString& suggested, QWidget* parent);

    // Runs the dialog; the chosen file (Save As adds ".lua" to a name without an
    // extension), or empty when cancelled. The chosen file's folder is remembered.
    static QString ask(Purpose purpose, const QString& suggested, QWidget* parent);

    // The folder the dialogs start in: the last used one, or the working directory.
    static QString lastFolder();
    static void rememberFolderOf(const QString& file);
};

} // namespace tamblo
