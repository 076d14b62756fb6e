#pragma once

namespace trelis {

class RenderContext;

// Told by the render context before and after each render pass.
class RenderListener {
public:
    virtual ~RenderListener() = default;
    virtual void beforeRender(RenderContext& context) = 0;
    virtual void afterRender(RenderContext& context) = 0;
};

} // namespace trelis
