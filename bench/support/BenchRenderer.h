#pragma once

#include "platform/gpu/Device.h"
#include "renderer/RenderContext.h"
#include "renderer/VisibilityContext.h"
#include "resource/EffectBundle.h"
#include "resource/MeshBundle.h"
#include "resource/TextureBundle.h"

#include <string>

namespace trelis::bench {

// What every benchmark scene draws with: the texture, mesh and effect bundles of a data
// directory, their objects made on the device, which is current while this lives, and
// the render and visibility contexts, registered while this lives.
class BenchRenderer {
public:
    BenchRenderer(gpu::Device& device, const std::string& dataDirectory);
    BenchRenderer(const BenchRenderer&) = delete;
    BenchRenderer& operator=(const BenchRenderer&) = delete;
    // Unregisters the contexts, releases the bundles' objects and clears the current device.
    ~BenchRenderer();

    TextureBundle& textures() noexcept { return textures_; }
    MeshBundle& meshes() noexcept { return meshes_; }
    RenderContext& render() noexcept { return render_; }
    VisibilityContext& visibility() noexcept { return visibility_; }

private:
    void release();

    TextureBundle textures_;
    MeshBundle meshes_;
    EffectBundle effects_;
    RenderContext render_{effects_};
    VisibilityContext visibility_;
};

} // namespace trelis::bench
