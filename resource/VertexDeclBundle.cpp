#include "resource/VertexDeclBundle.h"

#include "engine/records/CurrentDevice.h"
#include "platform/gpu/Device.h"
#include "resource/ResourceLog.h"

namespace trelis {

void VertexDeclBundle::onDeviceCreated() {
    createObjects();
}

void VertexDeclBundle::onDeviceRestored() {}

void VertexDeclBundle::onDeviceInvalidated() {}

void VertexDeclBundle::onDeviceDeleted() {
    releaseObjects();
}

void VertexDeclBundle::createObject(const VertexDeclDesc& description, Proxy& proxy) {
    const char* const failure = "failed to create vertex decl";
    gpu::Device* device = currentDevice();
    // The device reads the array up to its end marker, so one without it
    // would be read past its end.
    if (!device || description.empty() || !(description.back() == gpu::D3DDECL_END())) {
        failLoad(gpu::D3DERR_INVALIDCALL, failure);
    }
    const gpu::HRESULT result = device->CreateVertexDeclaration(description.data(), &proxy.object);
    if (gpu::FAILED(result)) {
        proxy.object = nullptr;
        failLoad(result, failure);
    }
}

} // namespace trelis
