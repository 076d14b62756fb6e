#pragma once

#include "platform/gpu/DeviceChild.h"

namespace gpu {

// A saved set of device states. A block recorded between BeginStateBlock and
// EndStateBlock holds exactly the states set while recording (with their recorded
// values); a block made with CreateStateBlock holds the states of its type with the
// device's values at that time.
class StateBlock : public DeviceChild {
public:
    // Replaces the block's values with the device's current values of the same states.
    virtual HRESULT Capture() = 0;
    // Sets the block's states on the device.
    virtual HRESULT Apply() = 0;
};

} // namespace gpu
