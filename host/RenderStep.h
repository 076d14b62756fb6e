#pragma once

#include "engine/records/FrameStep.h"

namespace trelis {

class RenderContext;

// A frame step that runs the render context's frame, from BeginScene to EndScene.
class RenderStep : public FrameStep {
public:
    explicit RenderStep(RenderContext& context) : context_(context) {}
    void run() override;

private:
    RenderContext& context_;
};

} // namespace trelis
