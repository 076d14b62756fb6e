#pragma once

#include "engine/entity/FewPointers.h"
#include "renderer/EffectParams.h"

#include <cstdint>

namespace trelis {

class EffectSlot;
class RenderContext;
class RenderableListener;

// Something an effect slot draws. It is drawn in a render pass only when its frame
// stamp equals the render context's frame number, that is when it was found
// visible in that pass's visibility step. Its parameters are bound to the slot's
// effect at its first visible draw and applied before each draw.
class Renderable {
public:
    Renderable() = default;
    Renderable(const Renderable&) = delete;
    Renderable& operator=(const Renderable&) = delete;
    virtual ~Renderable() = default;

    // Draws inside the slot's current pass; the parameters are already applied.
    virtual void render(const RenderContext& context, EffectSlot& slot);

    // What a draw binds that the next draw of the same pass may share: the texture the
    // first texture parameter holds now and the geometry drawn from (none in the base; the
    // mesh for a RenderableMesh). Draws of one group need no texture or buffer change.
    struct DrawGroup {
        const void* texture = nullptr;
        const void* geometry = nullptr;
        bool operator==(const DrawGroup&) const = default;
    };
    virtual DrawGroup drawGroup() const;

    EffectParams& params() noexcept { return params_; }
    const EffectParams& params() const noexcept { return params_; }

    // The render pass (frame number) the renderable is visible in; -1 at first. A new stamp
    // is passed to the slots holding the renderable, which draw only what was stamped.
    std::int32_t frameStamp() const noexcept { return frameStamp_; }
    void setFrameStamp(std::int32_t frameNumber);

    // Kept by the effect slots as they take the renderable in (once per occurrence) and let
    // it go (every one).
    void joinSlot(EffectSlot* slot);
    void leaveSlot(EffectSlot* slot);

    // Listeners are not owned; they are told in the order added.
    void addListener(RenderableListener* listener);
    // Removes every occurrence.
    void removeListener(RenderableListener* listener);
    const FewPointers<RenderableListener>& listeners() const noexcept { return listeners_; }

private:
    FewPointers<RenderableListener> listeners_;
    EffectParams params_;
    FewPointers<EffectSlot> slots_;
    std::int32_t frameStamp_ = -1;
};

} // namespace trelis
