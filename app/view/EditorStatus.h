#pragma once

#include <array>
#include <optional>
#include <string>

namespace tamblo {

// What the form shows and enables, read from the editor controller after
// every event: the mode, what is under the mouse and the link-begin tag.
struct EditorStatus {
    static constexpr int createMode = 0;
    static constexpr int linkMode = 1;

    struct Entity {
        std::string name;
        std::string className;
    };
    struct Tag {
        std::string name;
        std::string staticName;
        bool linked = false;
        std::array<float, 3> flips{1.0f, 1.0f, 1.0f};
    };

    int mode = createMode;
    std::optional<Entity> hoveredStatic;
    std::optional<Entity> hoveredThing;
    std::optional<Tag> hoveredTag;
    std::optional<Tag> linkTag;
    // The names of the steps Undo and Redo would take, when there are such steps.
    std::optional<std::string> undoStep;
    std::optional<std::string> redoStep;
};

} // namespace tamblo
