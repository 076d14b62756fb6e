#pragma once

#include "engine/records/FrameStep.h"

namespace trelis {

class PortalContext;

// A frame step that runs every portal with work pending, each through the view steps.
class PortalStep : public FrameStep {
public:
    explicit PortalStep(PortalContext& context) : context_(context) {}
    void run() override;

private:
    PortalContext& context_;
};

} // namespace trelis
