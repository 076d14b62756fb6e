#pragma once

#include "editor/controller/CameraController.h"
#include "editor/controller/PickFilter.h"
#include "editor/controller/PickRay.h"
#include "editor/history/EditSteps.h"
#include "editor/history/UndoStack.h"
#include "editor/world/NameCounters.h"
#include "engine/entity/EntityRef.h"
#include "engine/records/FrameStep.h"
#include "platform/math/Matrix.h"
#include "platform/math/Vector3.h"
#include "renderer/helpers/RenderTarget.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// The editing state of one level and every editing operation.
//
// The document makes one per level while the engine host runs, attaches it and hands it to
// the host as its frame step:
//   auto controller = std::make_unique<EditorController>();
//   controller->attach();              // camera, overlay group, pick ray in "coll"
//   host.setController(controller.get());
//   controller->setMode(EditorController::createMode);
// The view stores the mouse position (viewport coordinates, -1..1, y down) on every mouse
// event, calls the operations, then renders a frame. Each frame (run) takes what the pick ray
// found in the previous frame's collision pass as hovered, re-aims the ray, updates the level
// and the overlays and asks the camera for a pass. Destroy the level (GameDatabase) before its
// controller, with no frame in between: the statics' tripods leave the controller's overlay
// list, and the hovered objects and picks point into the level.

namespace trelis {

class EntityContainer;
class EntityGroup;
class LevelChanges;
class RenderList;
class StaticEntity;
class ThingEntity;
class ViewCamera;
struct TagSlot;

class EditorController : public FrameStep {
public:
    static constexpr int createMode = 0;
    static constexpr int linkMode = 1;

    // Create mode, nothing hovered or selected, link counter -1, the clear pass set to clear
    // colour and depth to 0xff404040, 1.0 and 0; the pick ray and its three filters.
    EditorController();
    // Destroys the pick ray, deactivates and releases the overlay group and the camera.
    ~EditorController() override;

    // Makes the overlay group (active) with its overlay list, and the camera as its child at
    // z = -80 with an orbit distance of 80; adds the pick ray to the collision context "coll"
    // (throws trelis::EDXError when there is none).
    void attach();

    // The frame step: hovered objects from the last collision pass with their stamps, the
    // camera's projection and the ray's aim, the level's and the overlays' update, a pending
    // render on the camera.
    void run() override;
    // What lies under the mouse now becomes the hovered objects: the level and the camera
    // placed, the ray aimed and a collision pass run at once, so an operation acts on what
    // the pointer is over, not on what the last frame found. The next frame takes the same.
    void pickNow();

    // Enables the statics and things filters in create mode, the tags filter in link mode.
    void setMode(int mode);
    int mode() const { return mode_; }

    // Viewport coordinates of the mouse (-1..1, y down), aimed at by the next frame.
    void setMousePosition(float x, float y);

    // Operations; each does nothing when its precondition does not hold.
    // A static of the class 80 units along the pick ray, not rotated, counter-clockwise.
    void createStatic(const std::string& className);
    // Where createStatic puts a static with the mouse at viewport coordinates (x, y): 80 units
    // from the camera along the pick direction through that point.
    math::Vector3 createPoint(float x, float y) const;
    // A static of the class (create mode) at the world matrix with the winding given (2 or 3),
    // named as createStatic names it; null when the class is unknown. It starts a step of the
    // history that placeNewStatic, linkNewStatic and deleteStatic join until endDrag, so a
    // static dragged from the palette and dropped is one step, and one taken back is none.
    StaticEntity* createStaticAt(const std::string& className, const math::Matrix& world,
                                 std::int32_t cullMode);
    // Places the new static at the world matrix with the winding given.
    void placeNewStatic(StaticEntity& made, const math::Matrix& world, std::int32_t cullMode);
    // Links the free slot open to the free tag of static made named tagName, made moving onto
    // open as linkClick would move it; false when either is linked, missing or on made itself.
    bool linkNewStatic(TagSlot& open, StaticEntity& made, const std::string& tagName);
    // Deletes a static of the level with its things and links.
    void deleteStatic(StaticEntity& target);
    // A thing of the class standing on the hovered static where the ray meets it.
    void createThing(const std::string& className);
    // In link mode: links the selected free tag to the hovered free tag of another static,
    // then selects the hovered tag (or none).
    void linkClick();
    // Flips the selected tag's side of its link and re-aligns its static.
    void flipLinkTag(float fx, float fy, float fz);
    void unlinkLinkTag();
    void selectOtherSide();
    // Makes the slot (of a static of the level, or none) the selected tag, as a click on it
    // in link mode would.
    void setLinkTag(TagSlot* slot) { linkTag_ = slot; }
    // Turns the hovered thing about its own y axis (create mode).
    void turnThing(float angle);
    // Deletes the hovered static with its things and links, then the hovered thing.
    void deleteHovered();
    // Renames the hovered static, then the hovered thing, to what askName returns for its
    // current name; a name taken by another entity of the container is refused.
    void renameHovered(const std::function<std::string(const std::string&)>& askName);
    // Moves the camera sideways until the target (the hovered static, or the selected tag's
    // static in link mode) is straight ahead; returns the new distance to it, which becomes
    // the orbit distance and the view's zoom, or nothing without a target.
    std::optional<float> focusView();
    // Moves the hovered static with the mouse from (previousX, previousY) to (x, y) in the
    // camera's plane, zoom units per half viewport, and everything linked to it.
    // One drag (button down to up) is one step of the history, however many moves it makes.
    void dragStatic(float previousX, float previousY, float x, float y, float zoom);
    // The drag's button went up: the next move starts a new step.
    void endDrag();

    // Undoes or redoes one step of the history. Hover, picks and the link-begin tag then
    // point at the entities of the same names, or at nothing; the collision pass's hits are
    // dropped until the next pass.
    void undo();
    void redo();
    // The level's edit history: it goes with the controller, so with the level.
    UndoStack& history() { return history_; }
    const UndoStack& history() const { return history_; }

    StaticEntity* hoveredStatic() const { return hoveredStatic_; }
    ThingEntity* hoveredThing() const { return hoveredThing_; }
    TagSlot* hoveredTag() const { return hoveredTag_; }
    TagSlot* linkTag() const { return linkTag_; }

    std::int32_t& linkCounter() { return linkCounter_; }
    NameCounters& nameCounters() { return nameCounters_; }
    RenderTarget& clearPass() { return clearPass_; }
    ViewCamera* camera() const { return camera_.get(); }
    CameraController& cameraController() { return cameraController_; }
    EntityGroup* overlayGroup() const { return overlayGroup_.get(); }
    // The list every static's tripods join; null before attach.
    RenderList* overlayList() const { return overlayList_; }

    PickRay& pickRay() { return pickRay_; }
    const PickFilter& staticFilter() const { return staticFilter_; }
    const PickFilter& thingFilter() const { return thingFilter_; }
    const PickFilter& tagFilter() const { return tagFilter_; }
    float mouseX() const { return mouseX_; }
    float mouseY() const { return mouseY_; }

    // The changes of the database's level, with this controller's overlay list and link counter
    // (after attach).
    LevelChanges changes();

private:
    // The camera's projection and the ray from it through the mouse.
    void aimPickRay();
    // What the filters hold becomes the hovered objects, stamped with the frame.
    void takePicks(std::int32_t frame);
    void resetPicks();
    std::string freeName(const std::string& className, const EntityContainer& container);
    void deleteStatic(StaticEntity& target, std::int64_t mergeKey);
    void deleteThing(ThingEntity& target);
    void forgetPicksOf(const StaticEntity& target);
    void travel(const std::function<void(UndoStack&, LevelChanges&)>& move);

    int mode_ = createMode;
    StaticEntity* hoveredStatic_ = nullptr;
    ThingEntity* hoveredThing_ = nullptr;
    TagSlot* hoveredTag_ = nullptr;
    TagSlot* linkTag_ = nullptr;
    std::int32_t linkCounter_ = -1;
    NameCounters nameCounters_;
    RenderTarget clearPass_;
    EntityRef<ViewCamera> camera_;
    CameraController cameraController_;
    EntityRef<EntityGroup> overlayGroup_;
    RenderList* overlayList_ = nullptr;
    // Declared after the filters it lists, so it is destroyed (and leaves its space) first.
    PickFilter staticFilter_;
    PickFilter thingFilter_;
    PickFilter tagFilter_;
    PickRay pickRay_;
    float mouseX_ = 0.0f;
    float mouseY_ = 0.0f;
    UndoStack history_;
    EditSteps steps_{history_};
    std::int64_t dragKey_ = 0;
};

} // namespace trelis
