#pragma once

namespace trelis {

// One piece of the engine's frame.
class FrameStep {
public:
    virtual ~FrameStep() = default;
    virtual void run() = 0;
};

} // namespace trelis
