/*
 * Builds an entity's drawable parts and its collision space from a mesh class, and takes them down
 * again. The entity owns the part components, while the render list gets plain pointers to them,
 * so each part must leave the list before it is destroyed. The constructor's catch and the
 * destructor both see to that through leaveRenderList, which finds the parts by partCount_.
 */
#include "game/entities/MeshEntity.h"

#include "engine/console/EDXError.h"
#include "game/collision/CollisionContext.h"
#include "game/collision/CreateCollision.h"
#include "game/collision/EntitySpace.h"
#include "game/defs/MeshClass.h"
#include "game/entities/DrawingResources.h"
#include "game/entities/EntityTints.h"
#include "platform/gpu/RenderStates.h"
#include "renderer/EffectParameterNames.h"
#include "renderer/MeshRenderComponent.h"
#include "renderer/RenderList.h"
#include "resource/CollisionMeshBundle.h"

namespace trelis {

namespace {

// E_FAIL: the failure has no call of its own to report.
constexpr std::int32_t failedResult = static_cast<std::int32_t>(0x80004005);

// Falls back to an empty space only for a class without colliders, whose shape would be the
// collision mesh of its name. If the class does list colliders, the error is passed on.
std::unique_ptr<EntitySpace> makeSpace(Entity& entity, const MeshClass& meshClass,
                                       std::uint32_t categoryBits, std::uint32_t collideBits,
                                       bool flipCull) {
    CollisionContext& context = CollisionContext::registered();
    CollisionMeshBundle* const collisionMeshes = CollisionMeshBundle::pointer();
    if (!collisionMeshes) {
        throwDXError(failedResult, "no collision mesh bundle");
    }
    try {
        return createCollision(entity, meshClass.colliders(), meshClass.name(), categoryBits,
                               collideBits, flipCull, *collisionMeshes);
    } catch (const EDXError&) {
        if (!meshClass.colliders().empty()) {
            throw;
        }
        // The class's collision mesh could not be loaded, as its bundle has reported: the
        // entity keeps an empty space, so nothing can pick it.
        auto space = std::make_unique<EntitySpace>();
        // The empty space gets the same bits and the same parent space as a full one would be
        // asked for.
        space->setCategoryBits(categoryBits);
        space->setCollideBits(collideBits);
        dSpaceAdd(context.space(), space->geom());
        return space;
    }
}

} // namespace

// flipCull goes both into the cull mode the parts draw with and into the collision space, so that
// drawing and collision agree on which side faces out.
MeshEntity::MeshEntity(std::string name, const MeshClass& meshClass, std::uint32_t categoryBits,
                       std::uint32_t collideBits, bool flipCull, RenderList& renderList)
    : name_(std::move(name)), meshClass_(&meshClass),
      dwCull_(flipCull ? gpu::D3DCULL_CW : gpu::D3DCULL_CCW), vColor_(entityTint::initial),
      renderList_(&renderList) {
    // A constructor that throws gets no destructor call, so the catch has to undo the render list
    // entries itself.
    try {
        // A class without parts asks for no mesh at all.
        const std::vector<MeshPart>& parts = meshClass.parts();
        // All parts draw subsets of the one mesh of the class.
        ResourceProxy<asset::Mesh>* const mesh =
            parts.empty() ? nullptr : meshOrNothing(meshClass.name() + ".x");
        for (std::size_t i = 0; i < parts.size(); ++i) {
            auto made = std::make_unique<MeshRenderComponent>(
                mesh, static_cast<std::int32_t>(i), parts[i].fx, parts[i].layer, &world());
            made->params().addTexture(effectParameter::tBase, textureOrNothing(parts[i].texture));
            // Each part gets the addresses of the same two members of this entity, not values of
            // its own.
            made->params().addPointer(effectParameter::dwCull, sizeof(dwCull_), &dwCull_);
            made->params().addPointer(effectParameter::vColor, sizeof(vColor_), &vColor_);
            MeshRenderComponent* const part = addComponent(std::move(made));
            // Counted as soon as the part is a component, so that leaveRenderList includes it if a
            // later step throws.
            ++partCount_;
            renderList_->addMember(part);
        }
        space_ = makeSpace(*this, meshClass, categoryBits, collideBits, flipCull);
    } catch (...) {
        leaveRenderList();
        throw;
    }
}

MeshEntity::~MeshEntity() {
    // The space was made for this entity, so it goes first, while the entity is still whole. The
    // components are still alive for leaveRenderList, as the base class destroys them afterwards.
    space_.reset();
    leaveRenderList();
}

// Relies on the parts being the first partCount_ components, all of them MeshRenderComponent; the
// cast is not checked. Components added after them are left out.
std::vector<MeshRenderComponent*> MeshEntity::partComponents() const {
    std::vector<MeshRenderComponent*> parts;
    parts.reserve(partCount_);
    for (std::uint32_t i = 0; i < partCount_; ++i) {
        parts.push_back(static_cast<MeshRenderComponent*>(components()[i].get()));
    }
    return parts;
}

// Parts with an empty failure text are left out, so an empty result means that no part has one.
std::vector<std::string> MeshEntity::drawingFailures() const {
    std::vector<std::string> failures;
    for (const MeshRenderComponent* part : partComponents()) {
        if (!part->failure().empty()) {
            failures.push_back(part->failure());
        }
    }
    return failures;
}

// The object itself is not destroyed here, so pointers to it stay good until its container drops
// it.
void MeshEntity::kill() {
    deactivate();
    setDead(true);
}

void MeshEntity::leaveRenderList() {
    for (MeshRenderComponent* part : partComponents()) {
        renderList_->removeMember(part);
    }
}

} // namespace trelis
