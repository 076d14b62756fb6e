#pragma once

#include "engine/records/FrameStep.h"

namespace trelis {

class VisibilityContext;

// A frame step that runs the visibility context's per-frame operation.
class VisibilityStep : public FrameStep {
public:
    explicit VisibilityStep(VisibilityContext& context) : context_(context) {}
    void run() override;

private:
    VisibilityContext& context_;
};

} // namespace trelis
