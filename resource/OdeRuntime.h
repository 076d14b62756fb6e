#pragma once

namespace trelis {

// Initialises the ODE library once per process (dInitODE2(0)); every user of
// ODE calls this before its first ODE call. Later calls do nothing.
void ensureOdeInitialised();

} // namespace trelis
