/*
 * Creates the described textures on each device restore and releases them on each invalidation,
 * since a device cannot be reset while default-pool objects remain. The creation and deletion
 * handlers are therefore empty.
 */
#include "resource/SharedTextureBundle.h"

#include "engine/records/CurrentDevice.h"
#include "platform/gpu/Device.h"
#include "resource/ResourceLog.h"

namespace trelis {

void SharedTextureBundle::onDeviceCreated() {}

void SharedTextureBundle::onDeviceRestored() {
    createObjects();
}

void SharedTextureBundle::onDeviceInvalidated() {
    releaseObjects();
}

void SharedTextureBundle::onDeviceDeleted() {}

void SharedTextureBundle::createObject(const SharedTextureDesc& description, Proxy& proxy) {
    const char* const failure = "failed to create texture";
    gpu::Device* device = currentDevice();
    // Checked first because the device is dereferenced below; failLoad does not return.
    if (!device) {
        failLoad(gpu::D3DERR_INVALIDCALL, failure);
    }
    const gpu::HRESULT result =
        device->CreateTexture(description.width, description.height, description.mipLevels,
                              description.usage, static_cast<gpu::D3DFORMAT>(description.format),
                              static_cast<gpu::D3DPOOL>(description.pool), &proxy.object, nullptr);
    if (gpu::FAILED(result)) {
        // Null marks the entry as having no texture, so a later restore tries it again.
        proxy.object = nullptr;
        failLoad(result, failure);
    }
}

} // namespace trelis
