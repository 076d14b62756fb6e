/*
 * Holds the editor's commands as static data: one table row per command, the order of the menu
 * popups, the places of the separators and the order of the toolbar. The pieces refer to each
 * other by command id and by popup text, so a command that is added or moved may need a change in
 * several of them. Each table is built on its first call and shared by reference after that.
 */
#include "app/frame/CommandTable.h"

#include "app/view/CommandIds.h"

namespace tamblo {

std::string CommandEntry::statusTip() const {
    // Without a line break find gives npos and substr returns the whole prompt. "Create a new
    // document\nNew" gives "Create a new document".
    return prompt.substr(0, prompt.find('\n'));
}

std::string CommandEntry::toolTip() const {
    const std::size_t lineBreak = prompt.find('\n');
    // The + 1 skips the break itself, so the same prompt gives "New". The prompt "Open this
    // document" has no break, and both tips show it whole.
    return lineBreak == std::string::npos ? prompt : prompt.substr(lineBreak + 1);
}

const std::vector<CommandEntry>& commandTable() {
    using namespace command;
    // A key stands in its row twice, after the tab in the item text and alone in the key field, so
    // both must change together. Rows of one popup stand next to each other. The rows marked true
    // are the same commands that toolbarLayout lists.
    static const std::vector<CommandEntry> table = {
        {fileNew, "&File", "&New\tCtrl+N", "Ctrl+N", true, "Create a new document\nNew"},
        {fileOpen, "&File", "&Open...\tCtrl+O", "Ctrl+O", true, "Open an existing document\nOpen"},
        {fileSave, "&File", "&Save\tCtrl+S", "Ctrl+S", true, "Save the active document\nSave"},
        {fileSaveAs, "&File", "Save &As...", "", false,
         "Save the active document with a new name\nSave As"},
        {fileMruFirst, "&File", "Recent File", "", false, "Open this document"},
        {appExit, "&File", "E&xit\tCtrl+Q", "Ctrl+Q", false,
         "Quit the application; prompts to save documents\nExit"},
        {editUndo, "&Edit", "&Undo\tCtrl+Z", "Ctrl+Z", true, "Undo the last action\nUndo"},
        {editRedo, "&Edit", "&Redo\tCtrl+Shift+Z", "Ctrl+Shift+Z", true,
         "Redo the previously undone action\nRedo"},
        {createMode, "&Edit", "&Create mode\t1", "1", true, "Create objects mode\nCreate mode [1]"},
        {linkMode, "&Edit", "&Link mode\t2", "2", true, "Link objects mode\nLink mode [2]"},
        {renameSelected, "&Edit", "&Rename\tA", "A", true, "Rename selected\nRename [A]"},
        {deleteSelected, "&Create", "&Delete selected\tDel", "Del", true,
         "Delete selected object\nDelete [Del]"},
        {turnLeft, "&Create", "Turn &left\tZ", "Z", true,
         "Turn selected thing left\nTurn left [Z]"},
        {turnRight, "&Create", "Turn &right\tX", "X", true,
         "Turn selected thing right\nTurn right [X]"},
        {unlinkTag, "&Link", "&Unlink\tT", "T", true, "Unlink the joint\nUnlink [T]"},
        {selectOther, "&Link", "Select &other\tR", "R", true,
         "Select other side of linked joing\nSelect other [R]"},
        {flipX, "&Link", "Flip &X\tQ", "Q", true, "Flip joint on X axis\nFlip X axis [Q]"},
        {flipY, "&Link", "Flip &Y\tW", "W", true, "Flip joint on Y axis\nFlip Y axis [W]"},
        {flipZ, "&Link", "Flip &Z\tE", "E", true, "Flip joint on Z axis\nFlip Z axis [E]"},
        {focusView, "&View", "&Focus view\tSpace", "Space", true,
         "Focus view on selected object\nFocus view [Space]"},
        {viewToolbar, "&View", "&Toolbar", "", false, "Show or hide the toolbar\nToggle ToolBar"},
        {viewConsole, "&View", "&Console", "", false,
         "Show or hide the console panel\nToggle Console"},
        {reloadData, "&Tools", "&Reload data\tF5", "F5", true,
         "Read the game data again and rebuild the level\nReload data [F5]"},
        {helpContents, "&Help", "&Help\tF1", "F1", false, "Open the editor's help\nHelp [F1]"},
        {appAbout, "&Help", "&About Tamblo...", "", true, "Display program information\nAbout"},
    };
    return table;
}

const std::vector<std::string>& menuPopups() {
    // Spelled as in the popup field of the table's rows, ampersand included.
    static const std::vector<std::string> popups = {"&File", "&Edit",  "&Create", "&Link",
                                                    "&View", "&Tools", "&Help"};
    return popups;
}

bool separatorAfter(int id) {
    using namespace command;
    // The recent file has a separator on both sides, one after fileSaveAs and one after itself,
    // before appExit. No popup's last row is named here, so none ends in a separator.
    return id == editRedo || id == fileSaveAs || id == fileMruFirst || id == linkMode ||
           id == deleteSelected || id == selectOther || id == focusView || id == helpContents;
}

const std::vector<int>& toolbarLayout() {
    using namespace command;
    // Since 0 marks a separator, no command here may have the id 0. The order is not the menu's:
    // focusView stands before deleteSelected.
    static const std::vector<int> layout = {
        fileNew,    fileOpen,   fileSave,       0,           editUndo,       editRedo,
        0,          createMode, linkMode,       0,           renameSelected, 0,
        focusView,  0,          deleteSelected, turnLeft,    turnRight,      0,
        flipX,      flipY,      flipZ,          selectOther, unlinkTag,      0,
        reloadData, 0,          appAbout};
    return layout;
}

} // namespace tamblo
