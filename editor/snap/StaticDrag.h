#pragma once

#include "editor/snap/JointSnap.h"
#include "editor/snap/OpenTagIndex.h"
#include "editor/snap/ScreenProjection.h"

#include <optional>
#include <string>

namespace trelis {

class EditorController;
class StaticClass;
class StaticEntity;

// A new static dragged over the viewport: it is made at the start and follows the mouse where
// createStatic would put it; when one of its tags comes within the snapping distance (viewport
// pixels) of an open tag of the level, it goes where linking the two would put it. Dropping
// keeps it, linked to that tag when it snapped; a drag that ends otherwise (or is destroyed
// undropped) deletes it. The level's open tags are indexed once at the start, as the camera
// does not move during a drag, so a mouse move reads only the tags near the dragged ones.
class StaticDrag {
public:
    // Nothing happens (active() is false) when the class is unknown or the controller is not
    // in create mode. widthPixels and heightPixels: the viewport's size.
    StaticDrag(EditorController& controller, const std::string& className, float widthPixels,
               float heightPixels, float snapPixels);
    StaticDrag(const StaticDrag&) = delete;
    StaticDrag& operator=(const StaticDrag&) = delete;
    ~StaticDrag();

    bool active() const { return dragged_ != nullptr; }
    // The mouse at viewport coordinates (-1..1, y down).
    void move(float x, float y);
    // Keeps the static, linked when it snapped; returns it (null when not active).
    StaticEntity* drop();
    // Deletes the static.
    void cancel();

    StaticEntity* dragged() const { return dragged_; }
    const std::optional<JointSnap>& snap() const { return snap_; }

private:
    EditorController& controller_;
    const StaticClass* class_ = nullptr;
    ScreenProjection projection_;
    OpenTagIndex openTags_;
    float snapPixels_;
    StaticEntity* dragged_ = nullptr;
    std::optional<JointSnap> snap_;
};

} // namespace trelis
