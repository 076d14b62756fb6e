#pragma once

namespace trelis {

class EffectSlot;
class Renderable;

// Told by the effect slot around each draw of a renderable it listens to.
class RenderableListener {
public:
    virtual ~RenderableListener() = default;
    virtual void beforeRender(Renderable& renderable, EffectSlot& slot) = 0;
    virtual void afterRender(Renderable& renderable, EffectSlot& slot) = 0;
};

} // namespace trelis
