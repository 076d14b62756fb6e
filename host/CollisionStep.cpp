/*
 * Forwards the frame step's run to the collision context's collide().
 */
#include "host/CollisionStep.h"

#include "game/collision/CollisionContext.h"

namespace trelis {

void CollisionStep::run() {
    context_.collide();
}

} // namespace trelis
