#pragma once

#include "platform/gpu/DeviceTypes.h"

#include <epoxy/gl.h>

#include <cstdint>

namespace gpu::gl {

// The GL values of the device's state and call enumerators. Values outside an
// enumeration map to the device's default for that state.

GLenum compareFunc(std::uint32_t func);
GLenum blendFactor(std::uint32_t blend);
// Source and destination factors of a pair of blend states (the BOTH forms set both).
void blendFactors(std::uint32_t src, std::uint32_t dst, GLenum& glSrc, GLenum& glDst);
GLenum blendEquation(std::uint32_t op);
GLenum stencilOp(std::uint32_t op);
// GL_MIRROR_CLAMP_TO_EDGE stands for mirror-once only where the context has it.
GLenum addressMode(std::uint32_t mode, bool mirrorClampToEdge);
GLenum minFilter(std::uint32_t min, std::uint32_t mip);
GLenum primitiveMode(D3DPRIMITIVETYPE type);

// How glVertexAttribPointer reads a declaration type.
struct AttributeFormat {
    GLint size;
    GLenum type;
    GLboolean normalized;
};
AttributeFormat attributeFormat(std::uint8_t type);

// The swap interval of a presentation interval.
int swapInterval(std::uint32_t presentationInterval);

} // namespace gpu::gl
