#pragma once

#include "engine/entity/Entity.h"
#include "game/entities/Killer.h"
#include "platform/math/Vector4.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Placed statics and things.
//
// The level world makes them from classes it has looked up by name, with the render lists it
// owns, while the engine host runs (the bundles MeshBundle, TextureBundle and
// CollisionMeshBundle and the contexts "coll", "render" and "vis" exist):
//   auto road = makeEntity<StaticEntity>("road000", *roadClass, overlayList, 0, staticsList);
//   road->setLocal(matrix);
//   road->setDwCull(flipCull ? 2 : 3);
//   container.insertEntity(*road);        // the container holds a reference too
//   road->activate();                     // parts join their queues, geoms their spaces
//   auto crate = makeEntity<ThingEntity>("crate000", *crateClass, 0, thingsList);
//   crate->setAttachedTo(road.get());     // crate->local() is relative to road->world()
// Each frame the containers call update() (statics before things); the hover stamps set by
// the editor then show as tints. A missing mesh, texture or collision mesh is reported on
// "error" by its bundle and the entity is made all the same, without that drawing or
// collision; an effect is loaded when its part is activated, and a part whose effect cannot be
// loaded draws nothing (drawingFailures says why).

namespace trelis {

class EntitySpace;
class MeshClass;
class MeshRenderComponent;
class RenderList;

// The base of statics and things: a placed object of a mesh class with its name, one render
// component per class part (subset i of the class's mesh class name + ".x", drawn with the
// part's effect, texture and layer, tinted by vColor and culled by dwCull), and its own
// collision space holding the class's collider geoms.
class MeshEntity : public Entity, public Killer {
public:
    // Inactive, identity transforms, dwCull 2 (clockwise) when flipCull else 3, vColor
    // 128/255 each. The part components join renderList, which must outlive the entity.
    // Throws trelis::EDXError when a bundle or the collision context does not exist.
    MeshEntity(std::string name, const MeshClass& meshClass, std::uint32_t categoryBits,
               std::uint32_t collideBits, bool flipCull, RenderList& renderList);
    // Destroys the space, takes the part components out of renderList, then the components
    // go with the entity.
    ~MeshEntity() override;

    // deactivate, then mark dead.
    void kill() override;

    const std::string& name() const { return name_; }
    // A renamed entity must be taken out of its container first and put in again after.
    void setName(std::string name) { name_ = std::move(name); }
    const MeshClass& meshClass() const { return *meshClass_; }
    EntitySpace& space() const { return *space_; }
    // The first components, one per class part, in part order.
    std::vector<MeshRenderComponent*> partComponents() const;
    // Why parts draw nothing since the last activation: one text per such part.
    std::vector<std::string> drawingFailures() const;
    RenderList& renderList() const { return *renderList_; }

    // D3DCULL_CW (2) or D3DCULL_CCW (3); read by the parts at every draw.
    std::int32_t dwCull() const { return dwCull_; }
    void setDwCull(std::int32_t dwCull) { dwCull_ = dwCull; }
    // The level file's "flipCull": drawn with clockwise culling.
    bool flipCull() const { return dwCull_ == 2; }

    // The tint the parts are drawn with, rewritten by every update.
    const math::Vector4& vColor() const { return vColor_; }

protected:
    void setVColor(const math::Vector4& color) { vColor_ = color; }

private:
    // Removes every occurrence of each part component from renderList.
    void leaveRenderList();

    std::string name_;
    const MeshClass* meshClass_;
    std::unique_ptr<EntitySpace> space_;
    std::int32_t dwCull_;
    // The part components made so far: the first components of the entity.
    std::uint32_t partCount_ = 0;
    math::Vector4 vColor_;
    RenderList* renderList_;
};

} // namespace trelis
