/*
 * Keeps the bound objects of a device state alive by passing each change of a slot through
 * assignBinding, which pairs a bind with a later unbind. clearBindings runs the same setters with
 * null and serves both the destructor and setDefaults. The FVF and the declaration exclude each
 * other: setting a non-null declaration zeroes the FVF, and setting an FVF unbinds the
 * declaration.
 */
#include "platform/gpu/gl/DeviceState.h"

#include "platform/gpu/gl/GlIndexBuffer.h"
#include "platform/gpu/gl/GlProgram.h"
#include "platform/gpu/gl/GlTexture.h"
#include "platform/gpu/gl/GlVertexBuffer.h"
#include "platform/gpu/gl/GlVertexDeclaration.h"

namespace gpu::gl {

DeviceState::~DeviceState() {
    clearBindings();
}

void DeviceState::clearBindings() {
    for (std::uint32_t stage = 0; stage < MAX_SAMPLERS; ++stage)
        setTexture(stage, nullptr);
    for (std::uint32_t stream = 0; stream < MAX_STREAMS; ++stream)
        setStream(stream, nullptr, 0, 0);
    setIndices(nullptr);
    setDeclaration(nullptr);
    setProgram(nullptr);
}

void DeviceState::setDefaults(std::uint32_t width, std::uint32_t height, bool depthBuffer) {
    clearBindings();
    fvf = 0;
    // Copies the plain values alone; the bound pointers lie outside the base class and were
    // released above.
    static_cast<StateValues&>(*this) = StateValues::defaults(width, height, depthBuffer);
}

void DeviceState::setTexture(std::uint32_t stage, GlTexture* texture) {
    assignBinding(textures[stage], texture);
}

void DeviceState::setStream(std::uint32_t stream, GlVertexBuffer* buffer, std::uint32_t offset,
                            std::uint32_t stride) {
    assignBinding(streams[stream].buffer, buffer);
    streams[stream].offset = offset;
    streams[stream].stride = stride;
}

void DeviceState::setIndices(GlIndexBuffer* value) {
    assignBinding(indices, value);
}

void DeviceState::setDeclaration(GlVertexDeclaration* value) {
    assignBinding(declaration, value);
    // Unbinding with null leaves the FVF as it is, so setDefaults zeroes it separately.
    if (value)
        fvf = 0;
}

void DeviceState::setFvf(std::uint32_t value) {
    fvf = value;
    assignBinding(declaration, static_cast<GlVertexDeclaration*>(nullptr));
}

void DeviceState::setProgram(GlProgram* value) {
    assignBinding(program, value);
}

} // namespace gpu::gl
