#pragma once

#include "engine/records/ProcessWide.h"
#include "platform/gpu/IndexBuffer.h"
#include "resource/DescriptionBundle.h"
#include "resource/IndexBufferDesc.h"

namespace trelis {

// Index buffers (managed pool) made from a description and filled by its
// filler; they live from onDeviceCreated to onDeviceDeleted.
class IndexBufferBundle : public DescriptionBundle<IndexBufferDesc, gpu::IndexBuffer>,
                          public ProcessWide<IndexBufferBundle> {
public:
    // Creates and fills every buffer.
    void onDeviceCreated() override;
    void onDeviceRestored() override;
    void onDeviceInvalidated() override;
    // Releases every buffer.
    void onDeviceDeleted() override;

protected:
    // The device's CreateIndexBuffer with count x (2 bytes for INDEX16, 4 for
    // any other format), write-only, managed; then the filler's fill. On a
    // failed creation, or a count whose length does not fit, "failed to create
    // IB" on "error", then raised.
    void createObject(const IndexBufferDesc& description, Proxy& proxy) override;
};

} // namespace trelis
