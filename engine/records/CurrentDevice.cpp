/*
 * Holds one process-wide pointer without taking a reference, so it must be cleared before the
 * device goes.
 */
#include "engine/records/CurrentDevice.h"

namespace trelis {

namespace {
gpu::Device* theCurrentDevice = nullptr;
}

gpu::Device* currentDevice() noexcept {
    return theCurrentDevice;
}

void setCurrentDevice(gpu::Device* device) noexcept {
    theCurrentDevice = device;
}

} // namespace trelis
