/*
 * Decides from an EditorStatus snapshot alone whether a command is enabled and whether it is
 * checked. Both functions switch on the command number and keep no state, so the answers are only
 * as fresh as the status passed in. The check mark of a flip builds on its enable rule, which also
 * proves that a link tag is present.
 */
#include "app/view/CommandRules.h"

#include "app/view/CommandIds.h"

namespace tamblo {

namespace {

bool linkedSelection(const EditorStatus& status) {
    return status.mode == EditorStatus::linkMode && status.linkTag && status.linkTag->linked;
}

bool createModeWithEntity(const EditorStatus& status) {
    return status.mode == EditorStatus::createMode && (status.hoveredStatic || status.hoveredThing);
}

int flipAxis(int command) {
    switch (command) {
    case command::flipX:
        return 0;
    case command::flipY:
        return 1;
    case command::flipZ:
        return 2;
    default:
        // Not a usable index: flips has three elements, so callers must pass a flip command.
        return -1;
    }
}

} // namespace

bool commandEnabled(int id, const EditorStatus& status) {
    switch (id) {
    case command::flipX:
    case command::flipY:
    case command::flipZ:
    case command::unlinkTag:
    case command::selectOther:
        return linkedSelection(status);
    case command::deleteSelected:
    case command::renameSelected:
        return createModeWithEntity(status);
    case command::turnLeft:
    case command::turnRight:
        // A hovered static alone is not enough here, unlike for delete and rename.
        return status.mode == EditorStatus::createMode && status.hoveredThing.has_value();
    case command::editUndo:
        return status.undoStep.has_value();
    case command::editRedo:
        return status.redoStep.has_value();
    case command::focusView:
        return (status.mode == EditorStatus::createMode && status.hoveredStatic) ||
               (status.mode == EditorStatus::linkMode && status.linkTag);
    default:
        return true;
    }
}

bool commandChecked(int id, const EditorStatus& status) {
    switch (id) {
    case command::createMode:
        return status.mode == EditorStatus::createMode;
    case command::linkMode:
        return status.mode == EditorStatus::linkMode;
    case command::flipX:
    case command::flipY:
    case command::flipZ:
        // The enable test must come first, as it guarantees linkTag holds a value before it is
        // dereferenced. With flips {1, -1, 1}, flipY reads index 1 and is checked, flipX reads
        // index 0 and is not.
        return commandEnabled(id, status) && status.linkTag->flips[flipAxis(id)] < 0.0f;
    default:
        return false;
    }
}

} // namespace tamblo
