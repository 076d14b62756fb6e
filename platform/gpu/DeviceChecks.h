#pragma once

#include "platform/gpu/DeviceTypes.h"
#include "platform/gpu/Format.h"
#include "platform/gpu/RenderStates.h"
#include "platform/gpu/ResourceTypes.h"
#include "platform/gpu/Result.h"
#include "platform/gpu/SamplerStates.h"
#include "platform/gpu/TextureStageStates.h"
#include "platform/gpu/VertexFormat.h"
#include "platform/os/Rect.h"

#include <cstdint>

namespace os {
class Window;
}

// The argument checks of the Device calls (Device.h), one per call, shared by every
// backend so that a caller fault is refused the same way on each: D3D_OK when the
// arguments are acceptable, D3DERR_INVALIDCALL when not. What depends on a backend's
// abilities (formats, sizes, sample counts it offers) is checked by the backend after
// these.
namespace gpu::checks {

// Rectangles and dirty region null, the device's own window (or null), not in a scene.
HRESULT present(const os::Rect* sourceRect, const os::Rect* destRect,
                const os::Window* overrideWindow, const os::Window* deviceWindow,
                const void* dirtyRegion, bool inScene);
// What a backend's parameter completion checks first: at most 3 back buffers, a known
// swap effect, multisampling only with D3DSWAPEFFECT_DISCARD and no lockable back buffer,
// and, windowed, no refresh rate and an interval of DEFAULT, ONE or IMMEDIATE.
HRESULT presentParameters(const D3DPRESENT_PARAMETERS& parameters);

HRESULT texture(std::uint32_t width, std::uint32_t height, std::uint32_t levels,
                std::uint32_t usage, D3DPOOL pool, void** sharedHandle);
HRESULT vertexBuffer(std::uint32_t length, std::uint32_t usage, std::uint32_t fvf, D3DPOOL pool,
                     void** sharedHandle);
HRESULT indexBuffer(std::uint32_t length, std::uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                    void** sharedHandle);
HRESULT renderTarget(std::uint32_t width, std::uint32_t height, D3DMULTISAMPLE_TYPE multiSample,
                     bool lockable, void** sharedHandle);
HRESULT depthStencilSurface(std::uint32_t width, std::uint32_t height, D3DFORMAT format,
                            void** sharedHandle);
HRESULT offscreenPlainSurface(std::uint32_t width, std::uint32_t height, D3DFORMAT format,
                              D3DPOOL pool, void** sharedHandle);
// A render target (not multisampled) into a system-memory surface of its size and format.
HRESULT renderTargetData(const D3DSURFACE_DESC& source, const D3DSURFACE_DESC& destination);
// Elements ending with D3DDECL_END(), each of a known type in a stream below MAX_STREAMS;
// `length` receives the count before the end marker.
HRESULT vertexDeclaration(const D3DVERTEXELEMENT9* elements, int& length);
HRESULT cursorProperties(std::uint32_t xHotSpot, std::uint32_t yHotSpot,
                         const D3DSURFACE_DESC& bitmap);

HRESULT backBuffer(std::uint32_t swapChain, std::uint32_t backBuffer, D3DBACKBUFFER_TYPE type);
HRESULT renderTargetIndex(std::uint32_t index);

// Rectangles given when count > 0; depth or stencil cleared only with a depth-stencil
// surface (depthStencilFormat D3DFMT_UNKNOWN when there is none), stencil only when it
// has stencil bits.
HRESULT clear(std::uint32_t count, const D3DRECT* rects, std::uint32_t flags,
              D3DFORMAT depthStencilFormat);
// Non-empty, with 0 <= MinZ <= MaxZ <= 1, within a render target of that size.
HRESULT viewport(const D3DVIEWPORT9* viewport, std::uint32_t targetWidth,
                 std::uint32_t targetHeight);
// Not inverted (left <= right, top <= bottom).
HRESULT scissorRect(const os::Rect* rect);

HRESULT renderState(D3DRENDERSTATETYPE state);
HRESULT textureStageState(std::uint32_t stage, D3DTEXTURESTAGESTATETYPE type);
HRESULT samplerState(std::uint32_t sampler, D3DSAMPLERSTATETYPE type);
HRESULT textureStage(std::uint32_t stage);
HRESULT stream(std::uint32_t stream);
HRESULT fvf(std::uint32_t fvf);

// A known block type, made while no block is being recorded.
HRESULT createStateBlock(D3DSTATEBLOCKTYPE type, bool recordingBlock);

// Inside a scene, of a known primitive type. A count of 0 then draws nothing and succeeds.
HRESULT draw(D3DPRIMITIVETYPE type, bool inScene);
// As draw, with an index buffer set (indexSize bytes an index, indexBufferBytes long)
// holding the indices drawn, and a vertex range that does not start below 0.
HRESULT drawIndexed(D3DPRIMITIVETYPE type, bool inScene, std::uint32_t indexSize,
                    std::uint32_t indexBufferBytes, std::int32_t baseVertexIndex,
                    std::uint32_t minVertexIndex, std::uint32_t startIndex,
                    std::uint32_t primitiveCount);

} // namespace gpu::checks
