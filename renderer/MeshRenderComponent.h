#pragma once

#include "engine/entity/Component.h"
#include "engine/entity/FewPointers.h"
#include "platform/asset/Mesh.h"
#include "platform/math/Matrix.h"
#include "renderer/EffectParams.h"
#include "renderer/RenderableMesh.h"
#include "renderer/VisibilityListener.h"
#include "resource/ResourceProxy.h"

#include <cstdint>
#include <memory>
#include <string>

namespace trelis {

class Frustum;
class RenderContext;

// The entity component that draws one subset of a mesh: it owns the renderable,
// carries the effect name, the queue priority (0 to 9) and the renderable's effect
// parameters ("mWorld" by pointer to the owner's world matrix, then whatever the
// owner adds). The parameters are held once, by the renderable: activation puts it
// into the slot of its effect in the queue of its priority; deactivation takes it out
// and unbinds its parameters from the effect, so the slot binds them again at the
// first visible draw after the next activation. An effect that cannot be
// loaded leaves the component drawing nothing, its error kept as failure(), so
// that its owner is built as far as it can be. A render list marks it visible,
// which stamps the renderable with the render context's frame number unless the
// mesh's bounding sphere, placed by the world matrix, lies wholly outside the camera's view
// volume: nothing off screen is drawn. That sphere is the place it tells its render lists,
// and each update (its owner's, after a move) reports it moved to them.
//
// The render context is looked up in the ContextRegistry ("render") by activation and
// deactivation; with none registered they do nothing. Marking uses the context the
// component joined, which outlives its activation, and does nothing while inactive.
// The listener base comes first, so that the priority fills the room left after Component's flag.
class MeshRenderComponent : public VisibilityListener, public Component {
public:
    MeshRenderComponent(ResourceProxy<asset::Mesh>* mesh, std::int32_t subset,
                        std::string effectName, std::int32_t priority, const math::Matrix* world);
    // Takes the renderable out of its queue when the owner did not deactivate first.
    ~MeshRenderComponent() override;

    // The renderable's parameters.
    EffectParams& params() noexcept { return renderable_.params(); }
    RenderableMesh& renderable() noexcept { return renderable_; }
    const std::string& effectName() const noexcept { return *effectName_; }
    std::int32_t priority() const noexcept { return priority_; }
    const math::Matrix* world() const noexcept { return world_; }
    // Why the last activation queued nothing ("<effect>: <its load error>"), or empty.
    const std::string& failure() const noexcept;

    void update() override;
    void onVisible(VisibilityMember& member) override;
    bool placement(math::Vector3& center, float& radius) const override;
    void joinedList(RenderList& list) override;
    void leftList(RenderList& list) override;

protected:
    // What getSlot raises (effect load, "No valid techniques found.") becomes failure().
    void activate() override;
    void deactivate() override;

private:
    bool inView(const Frustum& frustum) const;

    std::int32_t priority_;
    // Held once for every component naming the effect (EffectNames).
    const std::string* effectName_;
    RenderableMesh renderable_;
    const math::Matrix* world_;
    // Held only while there is a failure: most components have none.
    std::unique_ptr<std::string> failure_;
    // The context whose queue holds the renderable; null while inactive.
    const RenderContext* context_ = nullptr;
    // The render lists holding the component, once per occurrence.
    FewPointers<RenderList> lists_;
};

} // namespace trelis
