#pragma once

#include "resource/DeviceResource.h"
#include "resource/PointerList.h"

namespace trelis {

// Passes each device notification to every listed resource, in list order.
// The resources are not owned. A notification that raises stops the pass.
class DeviceResourceList : public DeviceResource, public PointerList<DeviceResource> {
public:
    void onDeviceCreated() override;
    void onDeviceRestored() override;
    void onDeviceInvalidated() override;
    void onDeviceDeleted() override;
};

} // namespace trelis
