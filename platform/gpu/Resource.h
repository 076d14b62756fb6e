#pragma once

#include "platform/gpu/DeviceChild.h"
#include "platform/gpu/ResourceTypes.h"

namespace gpu {

// A texture, surface or buffer.
class Resource : public DeviceChild {
public:
    virtual D3DRESOURCETYPE GetType() = 0;
};

} // namespace gpu
