#pragma once

#include "platform/gpu/StateMask.h"
#include "platform/gpu/StateValues.h"
#include "platform/gpu/recording/Binding.h"
#include "platform/gpu/recording/RecordingBuffer.h"
#include "platform/gpu/recording/RecordingProgram.h"
#include "platform/gpu/recording/RecordingTexture.h"
#include "platform/gpu/recording/RecordingVertexDeclaration.h"
#include "platform/gpu/recording/StreamSource.h"

#include <array>
#include <cstdint>

namespace gpu::recording {

// The states a device keeps until they are changed, and a state block saves: the
// values (render, texture-stage and sampler states, viewport, scissor rectangle),
// bound objects and the vertex format.
struct DeviceState : StateValues {
    std::array<Binding<RecordingTexture>, MAX_SAMPLERS> textures;
    std::array<StreamSource, MAX_STREAMS> streams;
    Binding<RecordingIndexBuffer> indices;
    // The FVF, or 0 while a declaration is set.
    std::uint32_t fvf = 0;
    Binding<RecordingVertexDeclaration> declaration;
    Binding<RecordingProgram> program;

    // The states of a new or reset device whose render target is width x height, with
    // or without a depth-stencil surface.
    static DeviceState defaults(std::uint32_t width, std::uint32_t height, bool depthStencil);

    // Takes the entries a mask holds from another state.
    void copyHeld(const StateMask& mask, const DeviceState& from);
};

} // namespace gpu::recording
