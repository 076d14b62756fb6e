#pragma once

namespace trelis {

// Something that owns device objects and follows the device's life cycle.
class DeviceResource {
public:
    virtual ~DeviceResource() = default;
    // The device now exists (created or re-created).
    virtual void onDeviceCreated() = 0;
    // The device was set up or reset; default-pool objects are made here.
    virtual void onDeviceRestored() = 0;
    // The device is about to be reset or destroyed; default-pool objects go.
    virtual void onDeviceInvalidated() = 0;
    // The device is about to be released; every remaining object goes.
    virtual void onDeviceDeleted() = 0;
};

} // namespace trelis
