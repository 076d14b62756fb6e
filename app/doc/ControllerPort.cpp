/*
 * Stands between the view and the editor controller, so the view works with plain values and class
 * names. Commands go straight on to the controller, while status gathers what is hovered, selected
 * and undoable into one snapshot. Renaming does more: it supplies the controller with a callback
 * that checks names against the open level. Nothing here catches engine errors or notices edits;
 * CTambloDoc::guarded does that for whatever is run through it.
 */
#include "app/doc/ControllerPort.h"

#include "editor/controller/EditorController.h"
#include "editor/controller/ViewCamera.h"
#include "editor/world/EntityContainer.h"
#include "editor/world/GameDatabase.h"
#include "editor/world/Level.h"
#include "game/defs/ClassTag.h"
#include "game/defs/MeshClass.h"
#include "game/entities/StaticEntity.h"
#include "game/entities/TagSlot.h"
#include "game/entities/ThingEntity.h"
#include "renderer/RenderList.h"

#include <utility>

namespace tamblo {

namespace {

EditorStatus::Tag tagStatus(const trelis::TagSlot& slot) {
    // A slot without an owner gets an empty owner name, and having a peer is what counts as
    // linked.
    return {slot.tag->name, slot.owner ? slot.owner->name() : std::string(), slot.peer != nullptr,
            slot.flips};
}

EditorStatus::Entity entityStatus(const trelis::MeshEntity& entity) {
    return {entity.name(), entity.meshClass().name()};
}

} // namespace

// Only a reference is kept, so the port has to be destroyed before the controller, as
// CTambloDoc::deleteContents does.
ControllerPort::ControllerPort(trelis::EditorController& controller, NameAsker askName)
    : controller_(controller), askName_(std::move(askName)) {}

EditorStatus ControllerPort::status() const {
    // Starts empty, and only what exists is filled in, so an unset field means nothing is hovered,
    // selected, or there to undo or redo.
    EditorStatus status;
    status.mode = controller_.mode();
    if (const trelis::StaticEntity* hovered = controller_.hoveredStatic())
        status.hoveredStatic = entityStatus(*hovered);
    if (const trelis::ThingEntity* hovered = controller_.hoveredThing())
        status.hoveredThing = entityStatus(*hovered);
    if (const trelis::TagSlot* hovered = controller_.hoveredTag())
        status.hoveredTag = tagStatus(*hovered);
    if (const trelis::TagSlot* selected = controller_.linkTag())
        status.linkTag = tagStatus(*selected);
    const trelis::UndoStack& history = controller_.history();
    if (history.canUndo())
        status.undoStep = history.undoText();
    if (history.canRedo())
        status.redoStep = history.redoText();
    return status;
}

void ControllerPort::setMousePosition(ViewportPoint point) {
    controller_.setMousePosition(point.x, point.y);
}

void ControllerPort::pickNow() {
    controller_.pickNow();
}

trelis::CameraController& ControllerPort::cameraController() {
    return controller_.cameraController();
}

void ControllerPort::resetCamera() {
    // Replaces the whole local matrix, so any turn is lost along with the position: the camera
    // ends at (0, 0, -80), unrotated.
    if (trelis::ViewCamera* camera = controller_.camera())
        camera->setLocal(math::matrixTranslation(0.0f, 0.0f, -80.0f));
}

void ControllerPort::setMode(int mode) {
    controller_.setMode(mode);
}

void ControllerPort::setOverlaysEnabled(bool enabled) {
    // The controller may have no overlay list, in which case the request is dropped and not
    // remembered.
    if (trelis::RenderList* overlays = controller_.overlayList())
        overlays->setEnabled(enabled);
}

void ControllerPort::createStatic(const std::string& className) {
    controller_.createStatic(className);
}

void ControllerPort::createThing(const std::string& className) {
    controller_.createThing(className);
}

void ControllerPort::linkClick() {
    controller_.linkClick();
}

void ControllerPort::flipLinkTag(float fx, float fy, float fz) {
    controller_.flipLinkTag(fx, fy, fz);
}

void ControllerPort::unlinkLinkTag() {
    controller_.unlinkLinkTag();
}

void ControllerPort::selectOtherSide() {
    controller_.selectOtherSide();
}

void ControllerPort::turnThing(float angle) {
    controller_.turnThing(angle);
}

void ControllerPort::deleteHovered() {
    controller_.deleteHovered();
}

void ControllerPort::renameHovered() {
    // The controller asks for the hovered static's name first, then the hovered thing's.
    const trelis::StaticEntity* pendingStatic = controller_.hoveredStatic();
    // The callback refers to the local pendingStatic, so it may run only while this method is
    // still active.
    controller_.renameHovered([this, &pendingStatic](const std::string& current) {
        // The exchange makes the static count once. With a static and a thing hovered, the first
        // call sees the pointer and checks statics, the second sees null and checks things. With
        // only a thing hovered, the first call already checks things.
        const bool isStatic = std::exchange(pendingStatic, nullptr) != nullptr;
        const trelis::Level& level = trelis::GameDatabase::instance().level();
        const trelis::EntityContainer& container = isStatic ? level.statics() : level.things();
        const NameRefusal refusal = [&container, &current, isStatic](const std::string& name) {
            if (name.empty())
                return std::string("A name cannot be empty.");
            // Keeping the present name is allowed, though the container finds it. Renaming "a" to
            // "b" is refused if another entity of the same kind is "b"; a static and a thing may
            // share a name, since only one container is searched.
            if (name != current && container.findEntity(name))
                return "Another " + std::string(isStatic ? "static" : "thing") + " is named '" +
                       name + "'.";
            return std::string();
        };
        // Starts as the present name, so without an asker, or when the asker leaves it alone, the
        // entity keeps its name.
        std::string name = current;
        if (askName_)
            askName_(name, refusal);
        return name;
    });
}

std::optional<float> ControllerPort::focusView() {
    return controller_.focusView();
}

void ControllerPort::dragStatic(ViewportPoint previous, ViewportPoint current, float zoomDistance) {
    controller_.dragStatic(previous.x, previous.y, current.x, current.y, zoomDistance);
}

void ControllerPort::endDrag() {
    controller_.endDrag();
}

// Passed on even when the history has nothing to undo; status shows beforehand whether there is a
// step.
void ControllerPort::undo() {
    controller_.undo();
}

void ControllerPort::redo() {
    controller_.redo();
}

} // namespace tamblo
