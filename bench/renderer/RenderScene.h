#pragma once

#include "bench/support/BenchRenderer.h"
#include "platform/gpu/Device.h"
#include "platform/math/Matrix.h"
#include "platform/math/Vector4.h"
#include "renderer/MeshRenderComponent.h"
#include "renderer/RenderList.h"
#include "renderer/helpers/RenderTarget.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace trelis::bench {

// A view of a level as the renderer sees it: pieces of the bundled kit's straight road
// laid on a square grid, one subset each (road, kerb or concrete, with the texture the kit
// gives that subset), each with its own world matrix, tint and cull mode. Their effects
// take turns: "lit.fx" and "textured.fx" in queue 0, "glow.fx" in queue 1. All are members
// of one enabled render list in the visibility group that the visibility step runs. The
// camera looks straight down on the whole grid, so every piece is drawn and the screen
// area they cover is about the same for every count.
//
// Made on the device with the bundles of the data directory (see BenchRenderer).
class RenderScene {
public:
    RenderScene(gpu::Device& device, const std::string& dataDirectory, int pieceCount,
                float aspect);
    RenderScene(const RenderScene&) = delete;
    RenderScene& operator=(const RenderScene&) = delete;
    ~RenderScene();

    // What a view's pass does: begin the clearing render target, the visibility step,
    // the render pass, end the target. Raises what they raise (trelis::EDXError).
    void frame();

    // Runs one frame and gives the number of renderables drawn in it.
    std::int64_t countDraws();

    int pieceCount() const noexcept { return static_cast<int>(pieces_.size()); }

private:
    // What an owner holds for the component: the values its parameters point at.
    struct Piece {
        math::Matrix world;
        math::Vector4 tint;
        std::uint32_t cullMode;
        std::unique_ptr<MeshRenderComponent> part;
    };

    void addPiece(int index, int columns);
    // Takes the pieces and the list out, unregisters the contexts, releases the bundles'
    // objects and clears the current device.
    void release();
    void aimCamera(int columns, int rows, float aspect);

    BenchRenderer renderer_;
    RenderList list_;
    RenderTarget target_;
    std::vector<std::unique_ptr<Piece>> pieces_;
};

} // namespace trelis::bench
