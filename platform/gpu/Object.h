#pragma once

#include <cstdint>

namespace gpu {

// Base of every device-layer interface: reference counted.
//
// Reference rules (both backends follow them; tests check them):
// - A Create call or a Get call that hands out an object adds one reference the
//   caller owns; the caller gives it back with Release.
// - AddRef and Release return the count that remains; the object is destroyed when
//   nothing holds it any more.
// - Binding an object to the device (SetTexture, SetStreamSource, SetIndices,
//   SetRenderTarget, SetDepthStencilSurface, SetVertexDeclaration, SetProgram) keeps
//   it alive but is not counted: Release still returns only the references the
//   callers hold, and an object released while bound lives until it is unbound.
// - Every object made by a device holds one reference to that device while callers
//   hold it, so the device's Release returns above 0 while anything it made is still
//   held (the sign of a leak). A device holds its system the same way.
// - The surfaces of a texture share the texture's count: GetSurfaceLevel adds a
//   reference to the texture, and the surface's AddRef and Release are the texture's.
class Object {
public:
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;

protected:
    virtual ~Object() = default;
};

} // namespace gpu
