#pragma once

#include "platform/gpu/Format.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace gpu::gl {

// What the GL implementation offers, read once from a current context.
struct AdapterInfo {
    std::string renderer;
    std::string vendor;
    std::string version;
    std::uint32_t glVersion = 0;   // 10 x major + minor (33, 45, ...)
    std::uint32_t glslVersion = 0; // 100 x major + minor (330, 450, ...)
    std::uint32_t maxTextureSize = 0;
    std::uint32_t maxSamples = 0;
    float maxAnisotropy = 1.0f; // 1 when anisotropic filtering is missing
    bool mirrorClampToEdge = false;
    std::set<D3DFORMAT> renderTargetFormats; // colour formats a framebuffer accepts
    std::set<D3DFORMAT> depthStencilFormats; // depth formats a framebuffer accepts

    // Reads the current context; nothing when it is not OpenGL 3.3 core or later
    // with clip control (which the devices need for their coordinate conventions).
    static std::optional<AdapterInfo> query();
};

} // namespace gpu::gl
