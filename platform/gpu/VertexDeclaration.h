#pragma once

#include "platform/gpu/DeviceChild.h"
#include "platform/gpu/VertexFormat.h"

namespace gpu {

// A vertex layout made from an element array (see VertexFormat.h for the
// attribute locations programs read the elements at).
class VertexDeclaration : public DeviceChild {
public:
    // Copies the elements, end marker included, into elements (when not null) and
    // stores their number, end marker included, in count.
    virtual HRESULT GetDeclaration(D3DVERTEXELEMENT9* elements, std::uint32_t* count) = 0;
};

} // namespace gpu
