/*
 * Builds the starting state of a device and copies the parts a mask selects from one state to
 * another, leaving the other entries as they were.
 */
#include "platform/gpu/recording/DeviceState.h"

namespace gpu::recording {

DeviceState DeviceState::defaults(std::uint32_t width, std::uint32_t height, bool depthStencil) {
    DeviceState s;
    // Assigns the plain values of the base part; the bindings stay as DeviceState's own
    // initialisation leaves them.
    static_cast<StateValues&>(s) = StateValues::defaults(width, height, depthStencil);
    return s;
}

void DeviceState::copyHeld(const StateMask& mask, const DeviceState& from) {
    mask.copyValues(from, *this);
    for (std::size_t i = 0; i < textures.size(); ++i) {
        if (mask.textures[i]) {
            textures[i] = from.textures[i];
        }
    }
    for (std::size_t i = 0; i < streams.size(); ++i) {
        if (mask.streams[i]) {
            streams[i] = from.streams[i];
        }
    }
    if (mask.indices) {
        indices = from.indices;
    }
    // One mask flag covers both fields, since fvf is 0 while a declaration is set and copying one
    // alone could break that pairing.
    if (mask.vertexFormat) {
        fvf = from.fvf;
        declaration = from.declaration;
    }
    if (mask.program) {
        program = from.program;
    }
}

} // namespace gpu::recording
