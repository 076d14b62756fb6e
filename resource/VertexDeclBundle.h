#pragma once

#include "engine/records/ProcessWide.h"
#include "platform/gpu/VertexDeclaration.h"
#include "resource/DescriptionBundle.h"
#include "resource/VertexDeclDesc.h"

namespace trelis {

// Vertex declarations made from element arrays; they live from
// onDeviceCreated to onDeviceDeleted.
class VertexDeclBundle : public DescriptionBundle<VertexDeclDesc, gpu::VertexDeclaration>,
                         public ProcessWide<VertexDeclBundle> {
public:
    // Creates every declaration.
    void onDeviceCreated() override;
    void onDeviceRestored() override;
    void onDeviceInvalidated() override;
    // Releases every declaration.
    void onDeviceDeleted() override;

protected:
    // The device's CreateVertexDeclaration with the elements; on failure, or
    // when the array does not end with the end marker, "failed to create
    // vertex decl" on "error", then raised.
    void createObject(const VertexDeclDesc& description, Proxy& proxy) override;
};

} // namespace trelis
