/*
 * Turns the mouse position and editing commands into changes of one level. The collision pass
 * fills three pick filters, takePicks makes their hits the hovered static, thing and tag, and the
 * operations act on those or on the selected tag. An edit builds a LevelChanges on the spot and
 * goes through EditSteps by entity name, since pointers may not outlive an undo. Edits that carry
 * the same dragKey_ join one step of the history. attach must come first, as it makes the camera
 * and the overlay list that many operations test for.
 */
#include "editor/controller/EditorController.h"

#include "editor/controller/ViewCamera.h"
#include "editor/world/EntityContainer.h"
#include "editor/world/EntityGroup.h"
#include "editor/world/GameDatabase.h"
#include "editor/world/Level.h"
#include "editor/world/LevelChanges.h"
#include "engine/records/DisplayInfo.h"
#include "engine/records/FrameClock.h"
#include "game/collision/CollisionBits.h"
#include "game/collision/CollisionContext.h"
#include "game/entities/StaticEntity.h"
#include "game/entities/ThingEntity.h"
#include "platform/gpu/RenderStates.h"
#include "renderer/RenderList.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace trelis {

namespace {

constexpr float createDistance = 80.0f;
constexpr float cameraDistance = 80.0f;
// 0.3 * 180 = 54 degrees, in radians.
constexpr float fieldOfView = 0.3f * std::numbers::pi_v<float>;
constexpr float nearDistance = 1.0f;
constexpr float farDistance = 500.0f;

// The cast back goes through Entity because the owner is taken to have been stored as an Entity
// pointer; going straight from void to StaticEntity would skip any base offset.
StaticEntity* staticOf(void* owner) {
    return owner ? static_cast<StaticEntity*>(static_cast<Entity*>(owner)) : nullptr;
}

ThingEntity* thingOf(void* owner) {
    return owner ? static_cast<ThingEntity*>(static_cast<Entity*>(owner)) : nullptr;
}

// The frame of a thing standing on a surface with normal n at the origin: y along n, x and z
// in the surface's plane.
math::Matrix uprightOn(const math::Vector3& n) {
    math::Vector3 p;
    math::Vector3 q;
    // For a unit normal this keeps the divisor well away from zero: if |n.z| is above 1/√2, n.y² +
    // n.z² is at least 0.5, otherwise n.x² + n.y² is. In both branches q is n × p, so the rows
    // form a right-handed frame. For n = (0, 1, 0): a = 1, p = (-1, 0, 0), q = (0, 0, 1).
    if (std::fabs(n.z) > 0.70710677f) {
        const float a = n.y * n.y + n.z * n.z;
        const float k = 1.0f / std::sqrt(a);
        p = {0.0f, -n.z * k, n.y * k};
        q = {a * k, -n.x * p.z, n.x * p.y};
    } else {
        const float a = n.x * n.x + n.y * n.y;
        const float k = 1.0f / std::sqrt(a);
        p = {-n.y * k, n.x * k, 0.0f};
        q = {-n.z * p.y, n.z * p.x, a * k};
    }
    math::Matrix m;
    m.setRow3(0, q);
    m.setRow3(1, n);
    m.setRow3(2, p);
    return m;
}

} // namespace

EditorController::EditorController()
    : staticFilter_(collisionBits::staticCategory), thingFilter_(collisionBits::thingCategory),
      tagFilter_(collisionBits::tagSphereCategory) {
    clearPass_.setClear(true, gpu::D3DCLEAR_TARGET | gpu::D3DCLEAR_ZBUFFER, 0xff404040u, 1.0f, 0);
    pickRay_.addListener(&staticFilter_);
    pickRay_.addListener(&thingFilter_);
    pickRay_.addListener(&tagFilter_);
    pickRay_.setOwner(this);
}

EditorController::~EditorController() {
    // Null when attach was never called.
    if (overlayGroup_) {
        overlayGroup_->deactivate();
    }
}

void EditorController::attach() {
    overlayGroup_ = EntityRef<EntityGroup>(new EntityGroup);
    overlayList_ = overlayGroup_->addComponent(std::make_unique<RenderList>(0));
    overlayGroup_->activate();

    camera_ = EntityRef<ViewCamera>(new ViewCamera(clearPass_));
    overlayGroup_->addChild(*camera_);
    camera_->activate();
    // The same 80 serves as offset and orbit distance, so the orbit point starts at the overlay
    // group's origin: z = -80 plus 80 units along +z.
    camera_->setLocal(math::matrixTranslation(0.0f, 0.0f, -cameraDistance));
    cameraController_.setCamera(camera_.get());
    cameraController_.setOrbitDistance(cameraDistance);

    pickRay_.addToSpace(CollisionContext::registered().space());
}

// Disabling a filter does not clear a hit it already holds, so the first frame after a switch can
// still take a pick made in the old mode.
void EditorController::setMode(int mode) {
    mode_ = mode;
    staticFilter_.setEnabled(mode == createMode);
    thingFilter_.setEnabled(mode == createMode);
    tagFilter_.setEnabled(mode == linkMode);
}

void EditorController::setMousePosition(float x, float y) {
    mouseX_ = x;
    mouseY_ = y;
}

// The picks are taken before the filters are reset, and the reset leaves them empty for the next
// collision pass. The ray is aimed with the camera's world matrix as the previous update left it.
void EditorController::run() {
    ++linkCounter_;
    aimPickRay();
    takePicks(FrameClock::instance().frameNumber);
    resetPicks();

    // The selected tag is stamped anew each frame, whether or not the mouse is over it.
    if (mode_ == linkMode && linkTag_) {
        const std::int32_t frame = FrameClock::instance().frameNumber;
        linkTag_->hoverStamp = frame;
        linkTag_->owner->setHoverStamp(frame);
    }

    GameDatabase::instance().level().update();
    if (overlayGroup_) {
        overlayGroup_->update();
    }
    if (camera_) {
        camera_->portal().requestRender();
    }
}

void EditorController::pickNow() {
    if (!camera_) {
        return;
    }
    // The placements as the next frame would draw them, the camera's among them.
    GameDatabase::instance().level().update();
    // Needs no null test: attach makes the overlay group before the camera, and the camera was
    // tested above.
    overlayGroup_->update();
    aimPickRay();
    // Must come before the collision pass: a filter accepts only strictly nearer contacts, so an
    // old hit at depth 20 would hide a new one at 50.
    resetPicks();
    CollisionContext::registered().collide();
    // The picks stay for the next frame, which takes them again.
    takePicks(FrameClock::instance().frameNumber);
}

void EditorController::aimPickRay() {
    if (!camera_) {
        return;
    }
    const DisplayInfo& display = DisplayInfo::instance();
    // A display of height 0 gets the aspect 1 instead of a division by zero; 1600 by 900 gives
    // about 1.78.
    const float aspect =
        display.height > 0 ? static_cast<float>(display.width) / static_cast<float>(display.height)
                           : 1.0f;
    // Set before pickDirection is asked, so the direction belongs to the current display size.
    camera_->setProjection(fieldOfView, aspect, nearDistance, farDistance);
    pickRay_.aim(camera_->world().row3(3), camera_->pickDirection(mouseX_, mouseY_));
}

void EditorController::takePicks(std::int32_t frame) {
    // The nearer of static and thing wins: with a thing at 30 and a static at 42 only the thing is
    // hovered. Both comparisons are strict, so at equal depths both stay hovered. With no hits
    // both depths are noDepth and both owners are null.
    hoveredStatic_ = thingFilter_.bestDepth() < staticFilter_.bestDepth()
                         ? nullptr
                         : staticOf(staticFilter_.hit());
    if (hoveredStatic_) {
        hoveredStatic_->setHoverStamp(frame);
    }
    hoveredThing_ = staticFilter_.bestDepth() < thingFilter_.bestDepth()
                        ? nullptr
                        : thingOf(thingFilter_.hit());
    if (hoveredThing_) {
        hoveredThing_->setHoverStamp(frame);
    }
    // Not weighed against the other depths, since setMode never enables the tag filter together
    // with the other two.
    hoveredTag_ = static_cast<TagSlot*>(tagFilter_.hit());
    if (hoveredTag_) {
        hoveredTag_->hoverStamp = frame;
        hoveredTag_->owner->setTagHoverStamp(frame);
    }
}

// Clears only hits and depths. createThing runs between frames, after this reset, and still reads
// the static filter's contact point and normal.
void EditorController::resetPicks() {
    staticFilter_.reset();
    thingFilter_.reset();
    tagFilter_.reset();
}

std::string EditorController::freeName(const std::string& className,
                                       const EntityContainer& container) {
    std::string name = nameCounters_.newName(className);
    // Counters know nothing of names that came into the container by other ways, so names are
    // drawn until one is free.
    while (container.findEntity(name)) {
        name = nameCounters_.newName(className);
    }
    return name;
}

LevelChanges EditorController::changes() {
    GameDatabase& database = GameDatabase::instance();
    return LevelChanges(database.level(), database.definitions(), overlayList_, linkCounter_);
}

void EditorController::createStatic(const std::string& className) {
    // The overlay list is null before attach.
    if (mode_ != createMode || !overlayList_) {
        return;
    }
    LevelChanges level = changes();
    if (!level.definitions().findStaticClass(className)) {
        return;
    }
    const std::string name = freeName(className, level.level().statics());
    math::Matrix placed;
    // With the camera at (0, 0, -80) and the ray along (0, 0, 1) the static lands at (0, 0, 0).
    placed.setRow3(3, pickRay_.origin() + createDistance * pickRay_.direction());
    steps_.createStatic(level, name, className, placed);
}

math::Vector3 EditorController::createPoint(float x, float y) const {
    if (!camera_) {
        return {};
    }
    // Normalised here because the direction comes straight from the camera; createStatic reads it
    // from the ray, which ODE keeps at unit length.
    const math::Vector3 direction = math::vec3Normalize(camera_->pickDirection(x, y));
    return camera_->world().row3(3) + createDistance * direction;
}

StaticEntity* EditorController::createStaticAt(const std::string& className,
                                               const math::Matrix& world, std::int32_t cullMode) {
    if (mode_ != createMode || !overlayList_) {
        return nullptr;
    }
    LevelChanges level = changes();
    if (!level.definitions().findStaticClass(className)) {
        return nullptr;
    }
    // A new step, which the placements, the link and the taking back that follow join.
    ++dragKey_;
    const std::string name = freeName(className, level.level().statics());
    // The winding is passed as a yes or no: clockwise is true, any other value false.
    if (!steps_.createStatic(level, name, className, world, cullMode == gpu::D3DCULL_CW,
                             dragKey_)) {
        return nullptr;
    }
    // Looked up by name, as the step reports only whether it succeeded.
    return level.findStatic(name);
}

void EditorController::placeNewStatic(StaticEntity& made, const math::Matrix& world,
                                      std::int32_t cullMode) {
    LevelChanges level = changes();
    // Carries the key createStaticAt set, so moving the new static adds no step of its own until
    // endDrag changes the key.
    steps_.place(level, made.name(), world, cullMode, dragKey_);
}

bool EditorController::linkNewStatic(TagSlot& open, StaticEntity& made,
                                     const std::string& tagName) {
    TagSlot* joined = made.findTagSlot(tagName);
    // Both slots must be free and on different statics; testing first means a refused link leaves
    // the history untouched.
    if (!joined || joined->peer || open.peer || open.owner == &made) {
        return false;
    }
    LevelChanges level = changes();
    return steps_.link(
        level,
        {open.owner->name(), made.name(), open.tag->name, tagName, open.flips, joined->flips},
        dragKey_);
}

void EditorController::createThing(const std::string& className) {
    if (mode_ != createMode || !hoveredStatic_) {
        return;
    }
    LevelChanges level = changes();
    if (!level.definitions().findThingClass(className)) {
        return;
    }
    const std::string name = freeName(className, level.level().things());
    // The ray meets the outside of what it hits, so the surface faces it. The collision pass
    // gives a triangle mesh's normal from its winding, which points inwards on a mirrored
    // static (one that culls clockwise), while boxes and spheres give the outward normal
    // whatever the static's winding; turning the normal towards the ray serves both.
    math::Vector3 normal = staticFilter_.contactNormal();
    // With a ray along (0, 0, 1) and a normal of (0, 0, 1) the dot product is 1, so the normal
    // becomes (0, 0, -1), facing the camera.
    if (math::dot(normal, pickRay_.direction()) > 0.0f) {
        normal = -normal;
    }
    math::Matrix world = uprightOn(normal);
    world.setRow3(3, staticFilter_.contactPoint());
    // Expresses the placement relative to the static: with the static at (10, 0, 0), unrotated, a
    // contact at (12, 0, 0) becomes (2, 0, 0). A world matrix without an inverse leaves the
    // placement in world space.
    const std::optional<math::Matrix> inverse = math::matrixInverse(hoveredStatic_->world());
    steps_.createThing(level, name, className, hoveredStatic_->name(),
                       inverse ? world * *inverse : world);
}

void EditorController::linkClick() {
    if (mode_ != linkMode) {
        return;
    }
    TagSlot* p = linkTag_;
    TagSlot* q = hoveredTag_;
    if (p && !p->peer && q && !q->peer && q != p && q->owner != p->owner) {
        LevelChanges level = changes();
        steps_.link(level, {p->owner->name(), q->owner->name(), p->tag->name, q->tag->name,
                            p->flips, q->flips});
    }
    // The selection moves whether or not a link was made: the first click picks a tag, the second
    // links it, and a click on nothing clears the selection.
    linkTag_ = hoveredTag_;
}

void EditorController::flipLinkTag(float fx, float fy, float fz) {
    if (!linkTag_) {
        return;
    }
    LevelChanges level = changes();
    steps_.flip(level, linkTag_->owner->name(), linkTag_->tag->name, fx, fy, fz);
}

void EditorController::unlinkLinkTag() {
    if (linkTag_) {
        LevelChanges level = changes();
        steps_.unlink(level, linkTag_->owner->name(), linkTag_->tag->name);
    }
}

void EditorController::selectOtherSide() {
    if (linkTag_ && linkTag_->peer) {
        linkTag_ = linkTag_->peer;
    }
}

void EditorController::turnThing(float angle) {
    if (mode_ != createMode || !hoveredThing_) {
        return;
    }
    LevelChanges level = changes();
    steps_.turnThing(level, hoveredThing_->name(), angle);
}

// Must run before the static is deleted, because it reads the owner out of slots that go with it.
void EditorController::forgetPicksOf(const StaticEntity& target) {
    // The tag filter may still hold a slot of the deleted static found by the last collision
    // pass (after a switch from link mode); the next frame would stamp a freed slot.
    if (auto* slot = static_cast<TagSlot*>(tagFilter_.hit()); slot && slot->owner == &target) {
        tagFilter_.reset();
    }
    if (hoveredTag_ && hoveredTag_->owner == &target) {
        hoveredTag_ = nullptr;
    }
    if (linkTag_ && linkTag_->owner == &target) {
        linkTag_ = nullptr;
    }
}

void EditorController::deleteThing(ThingEntity& target) {
    if (hoveredThing_ == &target) {
        hoveredThing_ = nullptr;
    }
    // Also when the thing was not hovered: the last collision pass may have found it behind
    // its static, and the next frame would stamp it.
    thingFilter_.reset();
    LevelChanges level = changes();
    steps_.deleteThing(level, target.name());
}

void EditorController::deleteStatic(StaticEntity& target) {
    // Joins the step that createStaticAt began if the key is unchanged, so a new static can be
    // taken back within that step.
    deleteStatic(target, dragKey_);
}

void EditorController::deleteStatic(StaticEntity& target, std::int64_t mergeKey) {
    hoveredStatic_ = nullptr;
    staticFilter_.reset();
    forgetPicksOf(target);
    // The things it carries go with it, and one of them may be the hovered one.
    if (hoveredThing_ && hoveredThing_->attachedTo() == &target) {
        hoveredThing_ = nullptr;
    }
    thingFilter_.reset();
    LevelChanges level = changes();
    steps_.deleteStatic(level, target.name(), mergeKey);
}

void EditorController::deleteHovered() {
    if (mode_ != createMode) {
        return;
    }
    if (hoveredStatic_) {
        // A deletion by command stays a step of its own.
        deleteStatic(*hoveredStatic_, EditSteps::noMerge);
    }
    // Tested only now, since deleting the static clears hoveredThing_ when that thing stood on it.
    if (hoveredThing_) {
        deleteThing(*hoveredThing_);
    }
}

void EditorController::renameHovered(
    const std::function<std::string(const std::string&)>& askName) {
    if (mode_ != createMode) {
        return;
    }
    LevelChanges level = changes();
    if (hoveredStatic_) {
        // A copy, so the old name stays unchanged while askName runs and the static is renamed.
        const std::string name = hoveredStatic_->name();
        steps_.renameStatic(level, name, askName(name));
    }
    if (hoveredThing_) {
        const std::string name = hoveredThing_->name();
        steps_.renameThing(level, name, askName(name));
    }
}

std::optional<float> EditorController::focusView() {
    if (!camera_) {
        return std::nullopt;
    }
    StaticEntity* target =
        mode_ == createMode ? hoveredStatic_ : (linkTag_ ? linkTag_->owner : nullptr);
    if (!target) {
        return std::nullopt;
    }
    math::Matrix local = camera_->local();
    const math::Vector3 c = local.row3(3);
    const math::Vector3 f = local.row3(2);
    const math::Vector3 t = target->local().row3(3);
    // g is how far along f the target lies, and dividing by f · f allows an f that is not of unit
    // length. With c = (0, 0, -80), f = (0, 0, 1) and t = (10, 5, 0), g is 80, the point ahead is
    // the origin, and the camera moves to (10, 5, -80), at distance 80.
    const float g = math::dot(f, t - c) / math::dot(f, f);
    const math::Vector3 moved = c + (t - (c + g * f));
    local.setRow3(3, moved);
    camera_->setLocal(local);
    const float distance = math::length(t - moved);
    cameraController_.setOrbitDistance(distance);
    return distance;
}

void EditorController::dragStatic(float previousX, float previousY, float x, float y, float zoom) {
    if (mode_ != createMode || !hoveredStatic_ || !camera_) {
        return;
    }
    const float dx = (x - previousX) * zoom;
    // Viewport y points down and the camera's up axis points up, hence the sign: at zoom 80 a move
    // of y by 0.25 gives -20, downwards.
    const float dy = -((y - previousY) * zoom);
    const math::Matrix& view = camera_->world();
    math::Matrix local = hoveredStatic_->local();
    local.setRow3(3, local.row3(3) + dx * view.row3(0) + dy * view.row3(1));
    LevelChanges level = changes();
    steps_.drag(level, hoveredStatic_->name(), local, dragKey_);
}

void EditorController::endDrag() {
    ++dragKey_;
}

void EditorController::undo() {
    travel([](UndoStack& history, LevelChanges& level) { history.undo(level); });
}

void EditorController::redo() {
    travel([](UndoStack& history, LevelChanges& level) { history.redo(level); });
}

// The order matters: names are read while the entities exist, the pointers and filters are cleared
// before the step can delete anything, and the lookups follow once the level has its new state.
void EditorController::travel(const std::function<void(UndoStack&, LevelChanges&)>& move) {
    // What was hovered or selected, by name: the step may take the entities away or bring back
    // new ones under those names. The last collision pass's hits may point at either.
    const auto tagName = [](const TagSlot* slot) {
        return slot ? std::pair(slot->owner->name(), slot->tag->name)
                    : std::pair<std::string, std::string>();
    };
    const std::string hoveredStatic = hoveredStatic_ ? hoveredStatic_->name() : std::string();
    const std::string hoveredThing = hoveredThing_ ? hoveredThing_->name() : std::string();
    const auto hoveredTag = tagName(hoveredTag_);
    const auto linkTag = tagName(linkTag_);
    staticFilter_.reset();
    thingFilter_.reset();
    tagFilter_.reset();
    hoveredStatic_ = nullptr;
    hoveredThing_ = nullptr;
    hoveredTag_ = nullptr;
    linkTag_ = nullptr;
    LevelChanges level = changes();
    move(history_, level);
    hoveredStatic_ = level.findStatic(hoveredStatic);
    // A step puts placements back and leaves the rest to the level's next update; what is
    // hovered is read before that.
    if (hoveredStatic_) {
        hoveredStatic_->update();
    }
    hoveredThing_ = level.findThing(hoveredThing);
    hoveredTag_ = level.findTag(hoveredTag.first, hoveredTag.second);
    linkTag_ = level.findTag(linkTag.first, linkTag.second);
}

} // namespace trelis
