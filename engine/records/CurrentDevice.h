#pragma once

namespace gpu {
class Device;
}

namespace trelis {

// The device that exists now, or none. Not owned: the engine host sets it when
// the device is created and clears it when the device is deleted; bundles,
// renderers and the dynamic vertex buffers create their objects on it.
gpu::Device* currentDevice() noexcept;
void setCurrentDevice(gpu::Device* device) noexcept;

} // namespace trelis
