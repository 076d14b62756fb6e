/*
 * Initialises ODE through a function-local static, which also serialises concurrent first calls.
 */
#include "resource/OdeRuntime.h"

#include <ode/ode.h>

namespace trelis {

void ensureOdeInitialised() {
    static const bool initialised = dInitODE2(0) != 0;
    (void)initialised;
}

} // namespace trelis
