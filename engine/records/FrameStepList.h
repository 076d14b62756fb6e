#pragma once

#include "engine/records/FrameStep.h"

#include <vector>

namespace trelis {

// Runs its steps in list order. The steps are not owned; a step listed twice
// runs twice.
class FrameStepList : public FrameStep {
public:
    void append(FrameStep* step);
    void run() override;

private:
    std::vector<FrameStep*> steps_;
};

} // namespace trelis
