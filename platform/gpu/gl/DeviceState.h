#pragma once

#include "platform/gpu/SamplerStates.h"
#include "platform/gpu/StateValues.h"
#include "platform/gpu/VertexFormat.h"

#include <array>
#include <cstdint>

namespace gpu::gl {

class GlIndexBuffer;
class GlProgram;
class GlTexture;
class GlVertexBuffer;
class GlVertexDeclaration;

struct StreamSource {
    GlVertexBuffer* buffer = nullptr;
    std::uint32_t offset = 0;
    std::uint32_t stride = 0;
};

// The states a device keeps and a state block saves: values and bound objects.
// Objects set here are bound (kept alive) until replaced or until the state goes.
class DeviceState : public StateValues {
public:
    DeviceState() = default;
    ~DeviceState();
    DeviceState(const DeviceState&) = delete;
    DeviceState& operator=(const DeviceState&) = delete;

    // The states of a new or Reset device whose render target is width x height.
    void setDefaults(std::uint32_t width, std::uint32_t height, bool depthBuffer);
    // Unbinds every object.
    void clearBindings();

    void setTexture(std::uint32_t stage, GlTexture* texture);
    void setStream(std::uint32_t stream, GlVertexBuffer* buffer, std::uint32_t offset,
                   std::uint32_t stride);
    void setIndices(GlIndexBuffer* indices);
    void setDeclaration(GlVertexDeclaration* declaration); // clears the FVF
    void setFvf(std::uint32_t fvf);                        // clears the declaration
    void setProgram(GlProgram* program);

    std::array<GlTexture*, MAX_SAMPLERS> textures{};
    std::array<StreamSource, MAX_STREAMS> streams{};
    GlIndexBuffer* indices = nullptr;
    std::uint32_t fvf = 0;
    GlVertexDeclaration* declaration = nullptr;
    GlProgram* program = nullptr;
};

} // namespace gpu::gl
