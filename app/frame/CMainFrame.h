#pragma once

#include "app/frame/RecentFileList.h"

#include <QMainWindow>

#include <map>
#include <string>

class QAction;
class QMenu;
class QToolBar;

namespace tamblo {

class CTambloDoc;
class CTambloView;
class ConsolePanel;

// The main frame: menu, accelerator keys and toolbar of the editor's commands,
// the form view in the middle and the console panel below. It runs the file
// commands (New, Open, Save, Save As, the recent files, Exit, dropped files)
// on the document and the editing commands through the view, enabling and
// checking them as the view's rules say.
class CMainFrame final : public QMainWindow {
public:
    explicit CMainFrame(CTambloDoc& document, QWidget* parent = nullptr);
    ~CMainFrame() override;

    CTambloView& view() { return *view_; }
    ConsolePanel& console() { return *console_; }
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
    // Writes the level to path (the file becomes the document's).
    bool saveDocument(const QString& path);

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

    CTambloDoc& document_;
    CTambloView* view_;
    ConsolePanel* console_;
    QToolBar* toolBar_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QAction* recentPlaceholder_ = nullptr;
    std::vector<QAction*> recentActions_;
    std::map<int, QAction*> actions_;
    RecentFileList recentFiles_;
};

} // namespace tamblo
