/*
 * Forwards the step to a portal context that must outlive it.
 */
#include "host/PortalStep.h"

#include "renderer/PortalContext.h"

namespace trelis {

void PortalStep::run() {
    context_.run();
}

} // namespace trelis
