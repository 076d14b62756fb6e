/*
 * Forwards the step to a render context that must outlive it.
 */
#include "host/RenderStep.h"

#include "renderer/RenderContext.h"

namespace trelis {

void RenderStep::run() {
    context_.render();
}

} // namespace trelis
