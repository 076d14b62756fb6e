/*
 * Maps command ids to icon names in one table and builds the icon's resource path from the name,
 * so a new icon needs a table row and an svg file of that name.
 */
#include "app/frame/CommandIcons.h"

#include "app/view/CommandIds.h"

#include <map>

namespace tamblo {

QString commandIconName(int id) {
    using namespace command;
    static const std::map<int, const char*> names = {
        {fileNew, "document-new"},
        {fileOpen, "document-open"},
        {fileSave, "document-save"},
        {appExit, "application-exit"},
        {editUndo, "edit-undo"},
        {editRedo, "edit-redo"},
        {createMode, "tamblo-create-mode"},
        {linkMode, "tamblo-link-mode"},
        {renameSelected, "tamblo-rename"},
        {deleteSelected, "edit-delete"},
        {turnLeft, "object-rotate-left"},
        {turnRight, "object-rotate-right"},
        {unlinkTag, "tamblo-unlink"},
        {selectOther, "tamblo-select-other"},
        {flipX, "object-flip-horizontal"},
        {flipY, "object-flip-vertical"},
        {flipZ, "tamblo-flip-z"},
        {focusView, "zoom-fit-best"},
        {reloadData, "view-refresh"},
        {helpContents, "help-contents"},
        {appAbout, "help-about"},
    };
    // A command without a row, such as fileSaveAs or viewToolbar, gives an empty name, which
    // commandIcon turns into a null icon.
    const auto found = names.find(id);
    return found == names.end() ? QString() : QString(found->second);
}

QIcon commandIcon(int id) {
    // For fileNew the name is "document-new" and the path ":/icons/document-new.svg".
    const QString name = commandIconName(id);
    return name.isEmpty() ? QIcon() : QIcon(":/icons/" + name + ".svg");
}

} // namespace tamblo
