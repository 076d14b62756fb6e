/*
 * Builds the editor's window and routes its commands. Entries of the command table become QActions
 * shared by menus, toolbar and shortcuts; their triggers go to runCommand, which passes editing
 * commands to the view and handles the rest here. Commands that replace the level first ask about
 * unsaved changes, then let the document read; path, modified flag and autosave change only after
 * that succeeded, and the view, title and command states follow. Saving keeps the same order
 * around the write. The autosave is optional, so its pointer is checked before each use.
 */
#include "app/frame/CMainFrame.h"

#include "app/doc/CTambloDoc.h"
#include "app/doc/DocumentAutosave.h"
#include "app/frame/CommandIcons.h"
#include "app/frame/CommandTable.h"
#include "app/frame/DataWatcher.h"
#include "app/frame/EditorSettings.h"
#include "app/frame/FrameStatusBar.h"
#include "app/frame/HelpWindow.h"
#include "app/frame/LevelFileDialog.h"
#include "app/frame/ProblemsDock.h"
#include "app/os/ConsolePanel.h"
#include "app/palette/ClassPalette.h"
#include "app/view/CTambloView.h"
#include "app/view/CommandIds.h"
#include "app/view/EditorPort.h"
#include "app/view/TitleFit.h"
#include "editor/recovery/AutosaveEntry.h"
#include "platform/os/MessageBoxService.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QToolBar>

namespace tamblo {

namespace {

constexpr const char* kNewFileName = "Untitled";
constexpr const char* kWindowTitle = "Tamblo";

// The menu text without its key name, which the action shows from its shortcut.
QString menuItemText(const CommandEntry& entry) {
    // "&Open...\tCtrl+O" becomes "&Open...". Without a tab, find gives npos and substr keeps the
    // whole text.
    return QString::fromStdString(entry.menuText.substr(0, entry.menuText.find('\t')));
}

// The toolbar button's text: the item text without its mnemonic.
QString buttonText(const CommandEntry& entry) {
    // "Save &As..." becomes "Save As".
    return menuItemText(entry).remove('&').remove("...");
}

// The tooltip with the command's key in brackets, as most prompts already carry it.
QString toolTipText(const CommandEntry& entry) {
    QString tip = QString::fromStdString(entry.toolTip());
    // A tip that already has a bracket is left alone, so the key does not appear twice.
    if (!entry.key.empty() && !tip.contains('['))
        tip += QString(" [%1]").arg(QString::fromStdString(entry.key));
    return tip;
}

constexpr int kPaletteWidth = 170;
constexpr const char* kGeometryKey = "frame/geometry";
constexpr const char* kStateKey = "frame/state";

// The document's name as the title and the prompts show it.
QString documentName(const std::string& pathName) {
    const QString path = QString::fromStdString(pathName);
    return path.isEmpty() ? kNewFileName : QFileInfo(path).fileName();
}

// The commands that need a fresh pick and take their enabled and checked states from the view. An
// editing command missing here would fall to the default case of runCommand and do nothing.
bool isEditingCommand(int id) {
    return id == command::editUndo || id == command::editRedo || id == command::createMode ||
           id == command::linkMode || id == command::flipX || id == command::flipY ||
           id == command::flipZ || id == command::unlinkTag || id == command::selectOther ||
           id == command::deleteSelected || id == command::renameSelected ||
           id == command::turnLeft || id == command::turnRight || id == command::focusView;
}

} // namespace

CMainFrame::CMainFrame(CTambloDoc& document, QWidget* parent)
    : QMainWindow(parent), document_(document), view_(new CTambloView(document, this)),
      console_(new ConsolePanel) {
    setWindowIcon(QIcon(":/icons/tamblo.svg"));
    setCentralWidget(view_);
    auto* consoleDock = new QDockWidget("Console", this);
    // saveState and restoreState find docks and toolbars by object name, so a changed name loses
    // the place stored for the dock.
    consoleDock->setObjectName("console");
    consoleDock->setWidget(console_);
    addDockWidget(Qt::BottomDockWidgetArea, consoleDock);
    consoleDock_ = consoleDock;
    palette_ = new ClassPalette;
    paletteDock_ = new QDockWidget("Palette", this);
    paletteDock_->setObjectName("palette");
    paletteDock_->setWidget(palette_);
    addDockWidget(Qt::RightDockWidgetArea, paletteDock_);
    resizeDocks({paletteDock_}, {kPaletteWidth}, Qt::Horizontal);
    view_->onClassesFilled = [this](const auto& statics, const auto& things) {
        palette_->setClasses(statics, things);
    };
    problemsDock_ = new ProblemsDock(document_, this);
    addDockWidget(Qt::BottomDockWidgetArea, problemsDock_);
    problemsDock_->onFocus = [this](const std::string& record) { view_->focusRecord(record); };
    problemsDock_->onLevelChanged = [this] {
        view_->redraw();
        updateCommandStates();
        updateTitle();
    };
    // The actions come first: the menus and the toolbar look them up with at(), which throws for a
    // missing command.
    buildActions();
    buildMenus();
    buildToolBar();
    QAction* consoleToggle = actions_.at(command::viewConsole);
    consoleToggle->setChecked(true);
    connect(consoleDock, &QDockWidget::visibilityChanged, consoleToggle,
            [consoleDock, consoleToggle] {
                // Hidden under another dock's tab it still is open; only closing unchecks it.
                consoleToggle->setChecked(!consoleDock->isHidden());
            });
    setStatusBar(new FrameStatusBar([this] { return view_->lastFrameSeconds(); }, this));
    // The engine reads its data from "../data/" of the working directory.
    dataWatcher_ = new DataWatcher(QDir::current().absoluteFilePath("../data"), this);
    dataWatcher_->onChanged = [this](const QStringList& changed) { dataChanged(changed); };
    setAcceptDrops(true);
    // The viewport is a native window of its own: files dropped there come through the view.
    view_->onFileDropped = [this](const QString& path) { openDropped(path); };
    view_->onCommandStateChange = [this] {
        updateCommandStates();
        problemsDock_->scheduleRefresh();
    };
    updateTitle();
    // restoreState places only docks and toolbars that already exist, so the layout is restored
    // after all of them are made.
    restoreLayout();
    // The frame is not on screen yet, so isVisible would be false even for an open console;
    // isHidden tells the dock's own state.
    consoleToggle->setChecked(!consoleDock_->isHidden());
}

CMainFrame::~CMainFrame() = default;

QAction* CMainFrame::action(int id) const {
    const auto found = actions_.find(id);
    return found == actions_.end() ? nullptr : found->second;
}

void CMainFrame::buildActions() {
    for (const CommandEntry& entry : commandTable()) {
        // The recent files have no fixed action. buildMenus gives this entry a placeholder
        // instead, and actions_ has no item for it.
        if (entry.id == command::fileMruFirst)
            continue;
        auto* item = new QAction(menuItemText(entry), this);
        if (!entry.key.empty())
            item->setShortcut(QKeySequence(QString::fromStdString(entry.key)));
        // setShortcuts replaces the shortcut set above, so the table's key is repeated beside the
        // second one.
        if (entry.id == command::editRedo)
            item->setShortcuts(
                {QKeySequence(QString::fromStdString(entry.key)), QKeySequence("Ctrl+Y")});
        item->setStatusTip(QString::fromStdString(entry.statusTip()));
        item->setToolTip(toolTipText(entry));
        item->setIconText(buttonText(entry));
        item->setIcon(commandIcon(entry.id));
        // setChecked has no effect on an action that is not checkable, so a command that shows a
        // check mark must be listed here.
        if (entry.id == command::createMode || entry.id == command::linkMode ||
            entry.id == command::flipX || entry.id == command::flipY ||
            entry.id == command::flipZ || entry.id == command::viewToolbar ||
            entry.id == command::viewConsole)
            item->setCheckable(true);
        const int id = entry.id;
        connect(item, &QAction::triggered, this, [this, id] { runCommand(id); });
        actions_[id] = item;
        // Adding the action to the frame itself keeps its shortcut working even when no visible
        // menu or toolbar holds it.
        addAction(item);
    }
}

void CMainFrame::buildMenus() {
    for (const std::string& popup : menuPopups()) {
        QMenu* menu = menuBar()->addMenu(QString::fromStdString(popup));
        connect(menu, &QMenu::aboutToShow, this, [this] { updateCommandStates(); });
        if (popup == "&File")
            fileMenu_ = menu;
        for (const CommandEntry& entry : commandTable()) {
            if (entry.popup != popup)
                continue;
            if (entry.id == command::fileMruFirst) {
                // The placeholder marks where the recent files go: fillRecentFiles inserts them
                // before it and shows it only while there are none.
                recentPlaceholder_ = menu->addAction("Recent File");
                recentPlaceholder_->setEnabled(false);
                recentPlaceholder_->setStatusTip(QString::fromStdString(entry.statusTip()));
            } else {
                menu->addAction(actions_.at(entry.id));
            }
            if (separatorAfter(entry.id))
                menu->addSeparator();
        }
        if (popup == "&View")
            menu->addAction(problemsDock_->toggleViewAction());
    }
    // This needs both fileMenu_ and the placeholder, which the loop above sets.
    fillRecentFiles();
}

void CMainFrame::buildToolBar() {
    toolBar_ = addToolBar("Toolbar");
    toolBar_->setObjectName("toolbar");
    toolBar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    toolBar_->setIconSize(QSize(24, 24));
    for (const int id : toolbarLayout()) {
        // An id of 0 in the layout stands for a separator.
        if (id == 0)
            toolBar_->addSeparator();
        else
            toolBar_->addAction(actions_.at(id));
    }
    QAction* toggle = actions_.at(command::viewToolbar);
    toggle->setChecked(true);
    // setChecked emits toggled but not triggered, so following the toolbar's visibility does not
    // run the command again.
    connect(toolBar_, &QToolBar::visibilityChanged, toggle, &QAction::setChecked);
}

void CMainFrame::fillRecentFiles() {
    for (QAction* recent : recentActions_) {
        fileMenu_->removeAction(recent);
        // Deletion waits for the event loop, because the action may be the one whose triggered
        // slot is running: opening a recent file refills this list.
        recent->deleteLater();
    }
    recentActions_.clear();
    const QStringList& files = recentFiles_.files();
    recentPlaceholder_->setVisible(files.isEmpty());
    for (int index = 0; index < files.size(); ++index) {
        auto* recent = new QAction(QString("&%1 %2").arg(index + 1).arg(files[index]), this);
        recent->setStatusTip("Open this document");
        // The slot keeps its own copy of the path, since files refers to the list that
        // openDocument and remove change while the slot runs.
        const QString path = files[index];
        connect(recent, &QAction::triggered, this, [this, path] {
            if (!saveModified())
                return;
            // A file that cannot be opened leaves the list; cancelling the question above keeps
            // it.
            if (!openDocument(path)) {
                recentFiles_.remove(path);
                fillRecentFiles();
            }
        });
        // Each action goes directly before the placeholder, so the files keep their list order and
        // the first one stays on top.
        fileMenu_->insertAction(recentPlaceholder_, recent);
        recentActions_.push_back(recent);
    }
}

void CMainFrame::runCommand(int id) {
    if (isEditingCommand(id)) {
        // The command acts on what lies under the pointer now, not on what the last frame
        // found; a disabled command does not run, whatever brought it.
        view_->pickUnderPointer();
        // The states are refreshed before the check, so that isEnabled judges the new pick, and
        // again afterwards, because the command may have changed the selection or the undo steps.
        updateCommandStates();
        if (action(id)->isEnabled())
            view_->runCommand(id);
        updateCommandStates();
        return;
    }
    switch (id) {
    case command::fileNew:
        fileNew();
        break;
    case command::fileOpen:
        fileOpen();
        break;
    case command::fileSave:
        fileSave();
        break;
    case command::fileSaveAs:
        fileSaveAs();
        break;
    case command::appExit:
        close();
        break;
    case command::viewToolbar:
        toolBar_->setVisible(!toolBar_->isVisible());
        break;
    case command::viewConsole:
        // A console tabbed behind another dock counts as open: isHidden is false, so the command
        // closes it. Using isVisible here would disagree with the check mark.
        consoleDock_->setVisible(consoleDock_->isHidden());
        break;
    case command::reloadData:
        reloadData();
        break;
    case command::helpContents:
        showHelp();
        break;
    case command::appAbout:
        showAbout();
        break;
    default:
        break;
    }
}

void CMainFrame::updateCommandStates() {
    for (const auto& [id, item] : actions_) {
        // The other commands keep their state; the toolbar and console check marks follow the
        // visibility signals instead.
        if (!isEditingCommand(id))
            continue;
        item->setEnabled(view_->commandEnabled(id));
        item->setChecked(view_->commandChecked(id));
    }
    // "Undo <step>" and "Redo <step>" name the step they take.
    const EditorStatus status = document_.editor() ? document_.editor()->status() : EditorStatus{};
    // A step named "Move" gives "&Undo Move"; without a step the plain text comes back, so an old
    // name does not linger.
    action(command::editUndo)
        ->setText(status.undoStep ? "&Undo " + QString::fromStdString(*status.undoStep) : "&Undo");
    action(command::editRedo)
        ->setText(status.redoStep ? "&Redo " + QString::fromStdString(*status.redoStep) : "&Redo");
    setWindowModified(document_.isModified());
}

void CMainFrame::updateTitle() {
    // Qt shows "[*]" as an asterisk while the window is marked modified and as nothing otherwise:
    // "cave.lvl* - Tamblo" or "cave.lvl - Tamblo". Without this mark setWindowModified would not
    // show in the title.
    setWindowTitle(documentName(document_.pathName()) + "[*] - " + kWindowTitle);
    setWindowModified(document_.isModified());
}

bool CMainFrame::saveModified() {
    if (!document_.isModified())
        return true;
    const QString title = documentName(document_.pathName());
    switch (QMessageBox::question(this, kWindowTitle, QString("Save changes to %1?").arg(title),
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        return fileSave();
    // The modified flag and the autosave stay as they are here; the caller resets them only once
    // another level has taken this one's place.
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (!saveModified()) {
        event->ignore();
        return;
    }
    // The layout is stored after the question, so a cancelled close writes no settings.
    saveLayout();
    // The engine ends while its viewport still has its native window and GL context.
    view_->shutdownEngine();
    event->accept();
}

void CMainFrame::saveLayout() const {
    EditorSettings settings;
    settings.setValue(kGeometryKey, saveGeometry());
    settings.setValue(kStateKey, saveState());
}

void CMainFrame::restoreLayout() {
    EditorSettings settings;
    // Without stored settings the byte arrays are empty; both calls then return false and the
    // layout built by the constructor stays.
    restoreGeometry(settings.value(kGeometryKey).toByteArray());
    restoreState(settings.value(kStateKey).toByteArray());
}

void CMainFrame::reloadData() {
    const std::string failure = view_->reloadData(true);
    // An empty text means success. The user chose this command, so a failure gets a message box,
    // while dataChanged writes to the console.
    if (!failure.empty())
        os::MessageBoxService::current().show(failure, kWindowTitle, os::MessageBoxIcon::Error);
}

void CMainFrame::dataChanged(const QStringList& changed) {
    bool definitions = false;
    // One definition file among the changed ones is enough to have the definitions read again.
    for (const QString& path : changed)
        definitions = definitions || DataWatcher::isDefinition(path);
    const std::string failure = view_->reloadData(definitions);
    // New definitions fill the palette anew, with its thumbnails.
    if (!definitions)
        palette_->refreshThumbnails();
    const std::string files = changed.join(", ").toStdString();
    // For one changed texture the line reads "reload> wall.tga changed: data reloaded"; a failure
    // text takes the place of the last part.
    console_->write("reload> " + files + " changed: " +
                    (failure.empty()
                         ? std::string(definitions ? "data and level reloaded" : "data reloaded")
                         : failure) +
                    "\n");
}

void CMainFrame::showHelp() {
    // The window is made at the first call and its pointer kept, so later calls bring the same one
    // forward.
    if (!help_)
        help_ = new HelpWindow(this);
    help_->show();
    help_->raise();
    help_->activateWindow();
}

void CMainFrame::showAbout() {
    QMessageBox box(QMessageBox::Information, "About Tamblo", "Tamblo Version 1.0", QMessageBox::Ok,
                    this);
    box.setIconPixmap(windowIcon().pixmap(48, 48));
    fitTitle(box);
    box.exec();
}

void CMainFrame::fileNew() {
    if (!saveModified())
        return;
    document_.onNewDocument();
    // The empty path makes the next Save go through fileSaveAs and ask for a name.
    document_.setPathName("");
    document_.setModifiedFlag(false);
    if (autosave_)
        autosave_->discardAutosave();
    view_->onInitialUpdate();
    updateTitle();
    updateCommandStates();
    problemsDock_->refreshNow();
}

void CMainFrame::fileOpen() {
    if (!saveModified())
        return;
    const QString path = LevelFileDialog::ask(LevelFileDialog::Purpose::open, QString(), this);
    if (!path.isEmpty())
        openDocument(path);
}

bool CMainFrame::openDocument(const QString& path) {
    // An absolute path still finds the file if the working directory changes, both for Save and in
    // the recent files.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // A failed read returns before the path, the modified flag, the autosave and the recent files
    // are touched.
    if (!document_.onOpenDocument(absolute.toStdString()))
        return false;
    document_.setPathName(absolute.toStdString());
    document_.setModifiedFlag(false);
    if (autosave_)
        autosave_->discardAutosave();
    view_->onInitialUpdate();
    recentFiles_.add(absolute);
    LevelFileDialog::rememberFolderOf(absolute);
    fillRecentFiles();
    updateTitle();
    updateCommandStates();
    problemsDock_->refreshNow();
    return true;
}

bool CMainFrame::fileSave() {
    if (document_.pathName().empty())
        return fileSaveAs();
    return saveDocument(QString::fromStdString(document_.pathName()));
}

bool CMainFrame::fileSaveAs() {
    const QString path = LevelFileDialog::ask(LevelFileDialog::Purpose::save,
                                              QString::fromStdString(document_.pathName()), this);
    // A cancelled dialog gives an empty path and so false, which reaches saveModified through
    // fileSave and stops the close or open that asked.
    return !path.isEmpty() && saveDocument(path);
}

bool CMainFrame::saveDocument(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // The order is backup, write, discard. The backup needs the old file, and the autosave must
    // outlast a write that fails.
    if (autosave_)
        autosave_->beforeSave(absolute.toStdString());
    if (!document_.onSaveDocument(absolute.toStdString()))
        return false;
    document_.setPathName(absolute.toStdString());
    document_.setModifiedFlag(false);
    if (autosave_)
        autosave_->discardAutosave();
    recentFiles_.add(absolute);
    LevelFileDialog::rememberFolderOf(absolute);
    fillRecentFiles();
    updateTitle();
    problemsDock_->refreshNow();
    return true;
}

bool CMainFrame::recoverDocument(const trelis::AutosaveEntry& entry) {
    // The question comes first; on Cancel the autosave is not read and the open level stays.
    if (!saveModified() || !document_.onOpenDocument(entry.file.string()))
        return false;
    // The path is that of the level, not of the autosave file just read. When levelPath is empty,
    // Save asks for a name.
    document_.setPathName(entry.levelPath);
    // The recovered state is not yet in the level's file, so the flag makes saveModified ask
    // before it is dropped and lets the timer autosave it.
    document_.setModifiedFlag(true);
    if (autosave_)
        autosave_->documentRecovered(entry);
    view_->onInitialUpdate();
    updateTitle();
    updateCommandStates();
    return true;
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    // Only the presence of URLs is checked here; dropEvent decides whether the first one is a
    // local file.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    // Only the first URL counts: when several files are dropped, the others are ignored, and a web
    // address is not accepted.
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    event->acceptProposedAction();
    openDropped(urls.first().toLocalFile());
}

void CMainFrame::openDropped(const QString& path) {
    // The drag may have started in another program, so the frame is activated before saveModified
    // can show its question.
    activateWindow();
    if (saveModified())
        openDocument(path);
}

} // namespace tamblo
