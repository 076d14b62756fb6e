#pragma once

namespace fx {

// What a handle points at: a parameter or a technique of one effect.
class HandleTarget {
protected:
    HandleTarget() = default;
    ~HandleTarget() = default;
};

// Names a parameter or technique of an effect; null is "none". Handles are valid
// only on the effect that gave them.
using D3DXHANDLE = const HandleTarget*;

} // namespace fx
