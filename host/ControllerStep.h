#pragma once

#include "engine/records/FrameStep.h"

namespace trelis {

// The frame step side of the engine host. The device framework has a run() of
// its own (the own-window message loop), so the step's run() is final here and
// hands over to runControllerStep().
class ControllerStep : public FrameStep {
public:
    void run() final { runControllerStep(); }

protected:
    virtual void runControllerStep() = 0;
};

} // namespace trelis
