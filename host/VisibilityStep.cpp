/*
 * Forwards the step to a visibility context that must outlive it.
 */
#include "host/VisibilityStep.h"

#include "renderer/VisibilityContext.h"

namespace trelis {

void VisibilityStep::run() {
    context_.run();
}

} // namespace trelis
