#pragma once

#include "app/frame/RecentFileList.h"

#include <QMainWindow>

#include <map>
#include <string>

class QAction;
class QDockWidget;
class QMenu;
class QToolBar;

namespace trelis {
struct AutosaveEntry;
}

namespace tamblo {

class CTambloDoc;
class CTambloView;
class ConsolePanel;
class ClassPalette;
class DataWatcher;
class DocumentAutosave;
class HelpWindow;
class ProblemsDock;

// The main frame: menu, accelerator keys and toolbar of the editor's commands,
// the form view in the middle, the console panel below (View > Console shows and
// hides it) and a status bar of frame time and level counts. Its geometry, docks
// and toolbar come back as the last session closed them. It runs the file
// commands (New, Open, Save, Save As, the recent files, Exit, dropped files)
// on the document and the editing commands through the view, enabling and
// checking them as the view's rules say.
class CMainFrame final : public QMainWindow {
public:
    explicit CMainFrame(CTambloDoc& document, QWidget* parent = nullptr);
    ~CMainFrame() override;

    CTambloView& view() { return *view_; }
    ConsolePanel& console() { return *console_; }
    QDockWidget& consoleDock() { return *consoleDock_; }
    ClassPalette& palette() { return *palette_; }
    DataWatcher& dataWatcher() { return *dataWatcher_; }
    // Tools > Reload data: failures are shown in a message box.
    void reloadData();
    QDockWidget& paletteDock() { return *paletteDock_; }
    ProblemsDock& problemsDock() { return *problemsDock_; }
    // The help window once F1 has opened it, else null.
    HelpWindow* helpWindow() const { return help_; }
    QToolBar& toolBar() { return *toolBar_; }
    // The action of a command number, or null.
    QAction* action(int command) const;

    // The file commands.
    void fileNew();
    void fileOpen();
    bool fileSave();
    bool fileSaveAs();
    // Opens a file as the level: on success the view's first update runs and
    // the file joins the recent files. False when it could not be read.
    bool openDocument(const QString& path);
    // Writes the level to path (the file becomes the document's); the file it replaces is
    // kept as a backup.
    bool saveDocument(const QString& path);
    // Opens a recovered autosave as a modified document whose Save writes the level it was
    // made of. False when it could not be read (or the user cancelled).
    bool recoverDocument(const trelis::AutosaveEntry& entry);

    // The document's autosave (not owned): told of saves and of levels replaced.
    void setAutosave(DocumentAutosave* autosave) { autosave_ = autosave; }

    // A file dropped on the frame or the viewport: opened once a modified
    // document was saved or discarded.
    void openDropped(const QString& path);

    // When the document is modified, asks whether to save it first: false when
    // the user cancels (or the save fails), so the command does not go on.
    bool saveModified();

    // Enable and check states of every command from the view's rules.
    void updateCommandStates();
    void updateTitle();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildActions();
    void buildMenus();
    void buildToolBar();
    void fillRecentFiles();
    void runCommand(int command);
    // Changed data files: the data read again, with a console line of what happened.
    void dataChanged(const QStringList& changed);
    void showHelp();
    void showAbout();
    // Window geometry, docks and toolbar as the last session left them (settings).
    void saveLayout() const;
    void restoreLayout();

    CTambloDoc& document_;
    DocumentAutosave* autosave_ = nullptr;
    CTambloView* view_;
    ConsolePanel* console_;
    QDockWidget* consoleDock_ = nullptr;
    ClassPalette* palette_ = nullptr;
    QDockWidget* paletteDock_ = nullptr;
    ProblemsDock* problemsDock_ = nullptr;
    HelpWindow* help_ = nullptr;
    DataWatcher* dataWatcher_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QAction* recentPlaceholder_ = nullptr;
    std::vector<QAction*> recentActions_;
    std::map<int, QAction*> actions_;
    RecentFileList recentFiles_;
};

} // namespace tamblo
