#pragma once

#include "platform/gpu/DeviceTypes.h"
#include "platform/gpu/RenderStates.h"
#include "platform/gpu/SamplerStates.h"
#include "platform/gpu/TextureStageStates.h"
#include "platform/gpu/VertexFormat.h"
#include "platform/os/Rect.h"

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
class DeviceState {
public:
    DeviceState() = default;
    ~DeviceState();
    DeviceState(const DeviceState&) = delete;
    DeviceState& operator=(const DeviceState&) = delete;

    // The values of a new or Reset device.
    void setDefaults(bool depthBuffer, const D3DVIEWPORT9& viewport, const os::Rect& scissor);
    // Unbinds every object.
    void clearBindings();

    void setTexture(std::uint32_t stage, GlTexture* texture);
    void setStream(std::uint32_t stream, GlVertexBuffer* buffer, std::uint32_t offset,
                   std::uint32_t stride);
    void setIndices(GlIndexBuffer* indices);
    void setDeclaration(GlVertexDeclaration* declaration); // clears the FVF
    void setFvf(std::uint32_t fvf);                        // clears the declaration
    void setProgram(GlProgram* program);

    std::array<std::uint32_t, RENDER_STATE_COUNT> renderStates{};
    std::array<std::array<std::uint32_t, TEXTURE_STAGE_STATE_COUNT>, MAX_TEXTURE_STAGES>
        stageStates{};
    std::array<std::array<std::uint32_t, SAMPLER_STATE_COUNT>, MAX_SAMPLERS> samplerStates{};
    std::array<GlTexture*, MAX_SAMPLERS> textures{};
    std::array<StreamSource, MAX_STREAMS> streams{};
    GlIndexBuffer* indices = nullptr;
    std::uint32_t fvf = 0;
    GlVertexDeclaration* declaration = nullptr;
    GlProgram* program = nullptr;
    D3DVIEWPORT9 viewport;
    os::Rect scissor;
};

} // namespace gpu::gl
