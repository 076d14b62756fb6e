/*
 * Builds index buffers from their descriptions at device creation and releases them at deletion.
 * Managed-pool buffers survive a device reset, so the restore and invalidate handlers have nothing
 * to do.
 */
#include "resource/IndexBufferBundle.h"

#include "engine/records/CurrentDevice.h"
#include "platform/gpu/Device.h"
#include "resource/IndexFiller.h"
#include "resource/ResourceLog.h"

#include <limits>

namespace trelis {

void IndexBufferBundle::onDeviceCreated() {
    createObjects();
}

void IndexBufferBundle::onDeviceRestored() {}

void IndexBufferBundle::onDeviceInvalidated() {}

void IndexBufferBundle::onDeviceDeleted() {
    releaseObjects();
}

void IndexBufferBundle::createObject(const IndexBufferDesc& description, Proxy& proxy) {
    const char* const failure = "failed to create IB";
    const std::int64_t indexSize = description.format == gpu::D3DFMT_INDEX16 ? 2 : 4;
    // Computed in 64 bits so that a large count cannot wrap: 1,500,000,000 indices of 4 bytes give
    // 6,000,000,000, which exceeds the 32-bit limit and is refused below instead of being cut
    // short.
    const std::int64_t length = std::int64_t{description.count} * indexSize;
    gpu::Device* device = currentDevice();
    if (!device || length < 0 || length > std::numeric_limits<std::uint32_t>::max()) {
        failLoad(gpu::D3DERR_INVALIDCALL, failure);
    }
    const gpu::HRESULT result =
        device->CreateIndexBuffer(static_cast<std::uint32_t>(length), gpu::D3DUSAGE_WRITEONLY,
                                  description.format, gpu::D3DPOOL_MANAGED, &proxy.object, nullptr);
    if (gpu::FAILED(result)) {
        proxy.object = nullptr;
        failLoad(result, failure);
    }
    // Runs last because the filler receives the proxy and needs the new buffer in it.
    if (description.filler) {
        description.filler->fill(proxy, description.count, description.format);
    }
}

} // namespace trelis
