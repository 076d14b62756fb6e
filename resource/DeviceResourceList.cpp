/*
 * Forwards the four device notifications by looping over the live list, so a handler must not add
 * to or remove from this same list: that could invalidate the iterators of the running loop.
 */
#include "resource/DeviceResourceList.h"

namespace trelis {

void DeviceResourceList::onDeviceCreated() {
    for (DeviceResource* resource : items()) {
        resource->onDeviceCreated();
    }
}

void DeviceResourceList::onDeviceRestored() {
    for (DeviceResource* resource : items()) {
        resource->onDeviceRestored();
    }
}

void DeviceResourceList::onDeviceInvalidated() {
    for (DeviceResource* resource : items()) {
        resource->onDeviceInvalidated();
    }
}

void DeviceResourceList::onDeviceDeleted() {
    for (DeviceResource* resource : items()) {
        resource->onDeviceDeleted();
    }
}

} // namespace trelis
