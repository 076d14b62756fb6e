/*
 * Keeps a vertex declaration's elements and hands them back by copy. GetDeclaration can be called
 * twice: first with null elements to learn the count, then with an array of that size.
 */
#include "platform/gpu/recording/RecordingVertexDeclaration.h"

#include <algorithm>

namespace gpu::recording {

RecordingVertexDeclaration::RecordingVertexDeclaration(RecordingDevice& device,
                                                       std::vector<D3DVERTEXELEMENT9> elements)
    : DeviceChildObject(device, "VertexDeclaration"), elements_(std::move(elements)) {}

HRESULT RecordingVertexDeclaration::GetDeclaration(D3DVERTEXELEMENT9* elements,
                                                   std::uint32_t* count) {
    auto call = begin("GetDeclaration");
    if (call.injected()) {
        return call.injectedResult();
    }
    if (!count) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    *count = static_cast<std::uint32_t>(elements_.size());
    // The incoming count is not read as a capacity, so the array must have room for every element.
    if (elements) {
        std::copy(elements_.begin(), elements_.end(), elements);
    }
    return call.finish(D3D_OK);
}

} // namespace gpu::recording
