#include "editor/controller/EditorController.h"

#include "editor/controller/ViewCamera.h"
#include "editor/world/EntityContainer.h"
#include "editor/world/EntityGroup.h"
#include "editor/world/GameDatabase.h"
#include "editor/world/Level.h"
#include "editor/world/StaticLink.h"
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
constexpr float fieldOfView = 0.3f * std::numbers::pi_v<float>;
constexpr float nearDistance = 1.0f;
constexpr float farDistance = 500.0f;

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

// Takes an entity out of the scene and out of its container.
void removeFromContainer(MeshEntity& entity) {
    entity.deactivate();
    if (auto* container = static_cast<EntityContainer*>(entity.container())) {
        container->removeEntity(entity.name());
    }
    entity.setContainer(nullptr);
}

// Puts a new entity into its container and activates it. An activation that fails (an effect
// that cannot be loaded) takes the entity out again, so nothing half made stays in the level.
void placeNew(MeshEntity& entity, EntityContainer& container) {
    container.insertEntity(entity);
    entity.setContainer(&container);
    try {
        entity.activate();
    } catch (...) {
        removeFromContainer(entity);
        throw;
    }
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
    camera_->setLocal(math::matrixTranslation(0.0f, 0.0f, -cameraDistance));
    cameraController_.setCamera(camera_.get());
    cameraController_.setOrbitDistance(cameraDistance);

    pickRay_.addToSpace(CollisionContext::registered().space());
}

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

void EditorController::run() {
    const std::int32_t frame = FrameClock::instance().frameNumber;
    ++linkCounter_;

    if (camera_) {
        const DisplayInfo& display = DisplayInfo::instance();
        const float aspect = display.height > 0 ? static_cast<float>(display.width) /
                                                      static_cast<float>(display.height)
                                                : 1.0f;
        camera_->setProjection(fieldOfView, aspect, nearDistance, farDistance);
        pickRay_.aim(camera_->world().row3(3), camera_->pickDirection(mouseX_, mouseY_));
    }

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
    staticFilter_.reset();
    thingFilter_.reset();

    hoveredTag_ = static_cast<TagSlot*>(tagFilter_.hit());
    if (hoveredTag_) {
        hoveredTag_->hoverStamp = frame;
        hoveredTag_->owner->setTagHoverStamp(frame);
    }
    tagFilter_.reset();

    if (mode_ == linkMode && linkTag_) {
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

std::string EditorController::freeName(const std::string& className,
                                       const EntityContainer& container) {
    std::string name = nameCounters_.newName(className);
    while (container.findEntity(name)) {
        name = nameCounters_.newName(className);
    }
    return name;
}

void EditorController::createStatic(const std::string& className) {
    if (mode_ != createMode || !overlayList_) {
        return;
    }
    GameDatabase& database = GameDatabase::instance();
    const StaticClass* staticClass = database.definitions().findStaticClass(className);
    if (!staticClass) {
        return;
    }
    Level& level = database.level();
    const std::string name = freeName(className, level.statics());
    EntityRef<StaticEntity> created(
        new StaticEntity(name, *staticClass, *overlayList_, 0, level.staticsRenderList()));
    math::Matrix placed;
    placed.setRow3(3, pickRay_.origin() + createDistance * pickRay_.direction());
    created->setLocal(placed);
    created->setDwCull(gpu::D3DCULL_CCW);
    placeNew(*created, level.statics());
}

math::Vector3 EditorController::createPoint(float x, float y) const {
    if (!camera_) {
        return {};
    }
    const math::Vector3 direction = math::vec3Normalize(camera_->pickDirection(x, y));
    return camera_->world().row3(3) + createDistance * direction;
}

StaticEntity* EditorController::createStaticAt(const std::string& className,
                                               const math::Matrix& world, std::int32_t cullMode) {
    if (mode_ != createMode || !overlayList_) {
        return nullptr;
    }
    GameDatabase& database = GameDatabase::instance();
    const StaticClass* staticClass = database.definitions().findStaticClass(className);
    if (!staticClass) {
        return nullptr;
    }
    Level& level = database.level();
    EntityRef<StaticEntity> created(new StaticEntity(freeName(className, level.statics()),
                                                     *staticClass, *overlayList_, 0,
                                                     level.staticsRenderList()));
    created->setLocal(world);
    created->setDwCull(cullMode);
    placeNew(*created, level.statics());
    created->update();
    return created.get();
}

bool EditorController::linkNewStatic(TagSlot& open, StaticEntity& made,
                                     const std::string& tagName) {
    TagSlot* joined = made.findTagSlot(tagName);
    if (!joined || joined->peer || open.peer || open.owner == &made) {
        return false;
    }
    ++linkCounter_;
    return linkTags(open, *joined, linkCounter_);
}

void EditorController::createThing(const std::string& className) {
    if (mode_ != createMode || !hoveredStatic_) {
        return;
    }
    GameDatabase& database = GameDatabase::instance();
    const MeshClass* thingClass = database.definitions().findThingClass(className);
    if (!thingClass) {
        return;
    }
    Level& level = database.level();
    const std::string name = freeName(className, level.things());
    EntityRef<ThingEntity> created(new ThingEntity(name, *thingClass, 0, level.thingsRenderList()));
    created->setAttachedTo(hoveredStatic_);
    placeNew(*created, level.things());

    // The ray meets the outside of what it hits, so the surface faces it. The collision pass
    // gives a triangle mesh's normal from its winding, which points inwards on a mirrored
    // static (one that culls clockwise), while boxes and spheres give the outward normal
    // whatever the static's winding; turning the normal towards the ray serves both.
    math::Vector3 normal = staticFilter_.contactNormal();
    if (math::dot(normal, pickRay_.direction()) > 0.0f) {
        normal = -normal;
    }
    math::Matrix world = uprightOn(normal);
    world.setRow3(3, staticFilter_.contactPoint());
    const std::optional<math::Matrix> inverse = math::matrixInverse(hoveredStatic_->world());
    created->setLocal(inverse ? world * *inverse : world);
}

void EditorController::linkClick() {
    if (mode_ != linkMode) {
        return;
    }
    TagSlot* p = linkTag_;
    TagSlot* q = hoveredTag_;
    if (p && !p->peer && q && !q->peer && q != p && q->owner != p->owner) {
        ++linkCounter_;
        linkTags(*p, *q, linkCounter_);
    }
    linkTag_ = hoveredTag_;
}

void EditorController::flipLinkTag(float fx, float fy, float fz) {
    if (!linkTag_) {
        return;
    }
    linkTag_->flips[0] *= fx;
    linkTag_->flips[1] *= fy;
    linkTag_->flips[2] *= fz;
    if (TagSlot* r = linkTag_->peer) {
        // A new propagation pass: slots stamped by an earlier pass are re-aligned too.
        ++linkCounter_;
        linkTags(*r, *linkTag_, linkCounter_);
    }
}

void EditorController::unlinkLinkTag() {
    if (linkTag_) {
        unlinkTag(*linkTag_);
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
    hoveredThing_->setLocal(math::matrixRotationY(angle) * hoveredThing_->local());
}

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
    EntityRef<ThingEntity> held(&target);
    removeFromContainer(target);
    if (hoveredThing_ == &target) {
        hoveredThing_ = nullptr;
    }
    // Also when the thing was not hovered: the last collision pass may have found it behind
    // its static, and the next frame would stamp it.
    thingFilter_.reset();
}

void EditorController::deleteStatic(StaticEntity& target) {
    EntityRef<StaticEntity> held(&target);
    removeFromContainer(target);
    hoveredStatic_ = nullptr;
    staticFilter_.reset();
    forgetPicksOf(target);

    EntityContainer& things = GameDatabase::instance().level().things();
    std::vector<EntityRef<ThingEntity>> carried;
    for (const auto& [name, entity] : things.entries()) {
        if (entity->attachedTo() == &target) {
            carried.emplace_back(static_cast<ThingEntity*>(entity.get()));
        }
    }
    for (const EntityRef<ThingEntity>& thing : carried) {
        deleteThing(*thing);
    }
}

void EditorController::deleteHovered() {
    if (mode_ != createMode) {
        return;
    }
    if (hoveredStatic_) {
        deleteStatic(*hoveredStatic_);
    }
    if (hoveredThing_) {
        deleteThing(*hoveredThing_);
    }
}

void EditorController::renameHovered(
    const std::function<std::string(const std::string&)>& askName) {
    if (mode_ != createMode) {
        return;
    }
    for (MeshEntity* entity :
         {static_cast<MeshEntity*>(hoveredStatic_), static_cast<MeshEntity*>(hoveredThing_)}) {
        if (!entity) {
            continue;
        }
        auto* container = static_cast<EntityContainer*>(entity->container());
        const std::string newName = askName(entity->name());
        if (!container || newName == entity->name() || container->findEntity(newName)) {
            continue;
        }
        EntityRef<MeshEntity> held(entity);
        container->removeEntity(entity->name());
        entity->setContainer(nullptr);
        entity->setName(newName);
        container->insertEntity(*entity);
        entity->setContainer(container);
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
    const float dy = -((y - previousY) * zoom);
    const math::Matrix& view = camera_->world();
    math::Matrix local = hoveredStatic_->local();
    local.setRow3(3, local.row3(3) + dx * view.row3(0) + dy * view.row3(1));
    hoveredStatic_->setLocal(local);
    ++linkCounter_;
    propagateLinks(*hoveredStatic_, linkCounter_);
}

} // namespace trelis
