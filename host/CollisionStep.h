#pragma once

#include "engine/records/FrameStep.h"

namespace trelis {

class CollisionContext;

// A frame step that runs the collision context's pass over its collision space.
class CollisionStep : public FrameStep {
public:
    explicit CollisionStep(CollisionContext& context) : context_(context) {}
    void run() override;

private:
    CollisionContext& context_;
};

} // namespace trelis
