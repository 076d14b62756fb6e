/*
 * Builds the form's three status texts from one EditorStatus, without touching any widget. The
 * selection text depends on what is hovered, the other two on the mode and the link tag.
 */
#include "app/view/StatusTexts.h"

namespace tamblo {

StatusTexts StatusTexts::of(const EditorStatus& status) {
    StatusTexts texts;
    // A tag wins over a static, and a static over a thing, when several are hovered.
    if (status.hoveredTag)
        texts.selection =
            "Tag " + status.hoveredTag->name + " [" + status.hoveredTag->staticName + "]";
    else if (status.hoveredStatic)
        texts.selection =
            "Static " + status.hoveredStatic->name + " [" + status.hoveredStatic->className + "]";
    else if (status.hoveredThing)
        texts.selection =
            "Thing " + status.hoveredThing->name + " [" + status.hoveredThing->className + "]";

    // Outside link mode linkSelection stays without a value and instructions stays empty.
    if (status.mode != EditorStatus::linkMode)
        return texts;
    if (status.linkTag) {
        const bool linked = status.linkTag->linked;
        texts.linkSelection = linked ? "Tag " + status.linkTag->name + "; linked"
                                     : "Link " + status.linkTag->name + "...";
        texts.instructions = linked ? "" : "Click on tag to end link";
    } else {
        // An empty string, unlike no value, replaces the text shown before.
        texts.linkSelection = "";
        texts.instructions = "Click on tag to begin link";
    }
    return texts;
}

} // namespace tamblo
