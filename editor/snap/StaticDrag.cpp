/*
 * Runs one drag of a new static: the constructor indexes the open tags and creates the static,
 * each move places it again, and drop or cancel ends the drag at the controller. The calls share
 * dragged_: while it is null, move and cancel do nothing. Both endings clear it, so the
 * destructor's cancel never deletes a static that was dropped.
 */
#include "editor/snap/StaticDrag.h"

#include "editor/controller/EditorController.h"
#include "editor/controller/ViewCamera.h"
#include "editor/world/GameDatabase.h"
#include "game/defs/StaticClass.h"
#include "game/entities/StaticEntity.h"
#include "platform/gpu/RenderStates.h"

namespace trelis {

namespace {

// Identity matrices stand in when there is no camera, since the members are built before the
// constructor's body can give up.
ScreenProjection projectionOf(const EditorController& controller, float width, float height) {
    const ViewCamera* camera = controller.camera();
    return camera ? ScreenProjection(camera->world(), camera->projection(), width, height)
                  : ScreenProjection(math::matrixIdentity(), math::matrixIdentity(), width, height);
}

math::Matrix followMatrix(const EditorController& controller, float x, float y) {
    math::Matrix follow;
    follow.setRow3(3, controller.createPoint(x, y));
    return follow;
}

} // namespace

StaticDrag::StaticDrag(EditorController& controller, const std::string& className,
                       float widthPixels, float heightPixels, float snapPixels)
    : controller_(controller), projection_(projectionOf(controller, widthPixels, heightPixels)),
      openTags_(GameDatabase::instance().level().statics(), projection_, snapPixels),
      snapPixels_(snapPixels) {
    class_ = GameDatabase::instance().definitions().findStaticClass(className);
    if (!class_ || !controller_.camera())
        return;
    // The tag index was filled before this static is made, so its own open tags are not among the
    // targets.
    dragged_ = controller_.createStaticAt(className, followMatrix(controller_, 0.0f, 0.0f),
                                          gpu::D3DCULL_CCW);
}

StaticDrag::~StaticDrag() {
    cancel();
}

void StaticDrag::move(float x, float y) {
    if (!dragged_)
        return;
    const math::Matrix follow = followMatrix(controller_, x, y);
    // Searched from the mouse's placement, not the last snapped one, so moving away releases the
    // snap.
    snap_ = findJointSnap(*class_, follow, openTags_, projection_, snapPixels_);
    controller_.placeNewStatic(*dragged_, snap_ ? snap_->placement.world : follow,
                               snap_ ? snap_->placement.cullMode : std::int32_t{gpu::D3DCULL_CCW});
}

StaticEntity* StaticDrag::drop() {
    StaticEntity* kept = dragged_;
    if (kept && snap_)
        controller_.linkNewStatic(*snap_->target, *kept, snap_->tagName);
    controller_.endDrag();
    dragged_ = nullptr;
    return kept;
}

void StaticDrag::cancel() {
    if (!dragged_)
        return;
    controller_.deleteStatic(*dragged_);
    controller_.endDrag();
    dragged_ = nullptr;
    snap_.reset();
}

} // namespace trelis
