#pragma once

#include "platform/gpu/Object.h"
#include "platform/gpu/Result.h"

namespace gpu {

class Device;

// An object made by a device.
class DeviceChild : public Object {
public:
    // The device that made this object (adds a reference to it).
    virtual HRESULT GetDevice(Device** device) = 0;
};

} // namespace gpu
