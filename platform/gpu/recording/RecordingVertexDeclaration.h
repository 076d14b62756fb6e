#pragma once

#include "platform/gpu/VertexDeclaration.h"
#include "platform/gpu/recording/DeviceChildObject.h"

#include <vector>

namespace gpu::recording {

// A vertex declaration: a copy of its element array, end marker included.
class RecordingVertexDeclaration final : public DeviceChildObject<gpu::VertexDeclaration> {
public:
    RecordingVertexDeclaration(RecordingDevice& device, std::vector<D3DVERTEXELEMENT9> elements);

    HRESULT GetDeclaration(D3DVERTEXELEMENT9* elements, std::uint32_t* count) override;

    const std::vector<D3DVERTEXELEMENT9>& elements() const { return elements_; }

private:
    std::vector<D3DVERTEXELEMENT9> elements_;
};

} // namespace gpu::recording
