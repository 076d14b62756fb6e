/*
 * Decides whether the arguments of device calls are acceptable, answering D3D_OK or
 * D3DERR_INVALIDCALL. The checks hold no state and reach no device: whatever they need to know,
 * such as whether a scene is open or the target's size, comes in as an argument. They can
 * therefore run before a call changes anything. Most put their rule into one condition and let
 * valid turn it into the result.
 */
#include "platform/gpu/DeviceChecks.h"

#include "platform/gpu/FormatInfo.h"
#include "platform/gpu/PrimitiveVertices.h"

namespace gpu::checks {

namespace {

HRESULT valid(bool acceptable) {
    return acceptable ? D3D_OK : D3DERR_INVALIDCALL;
}

// The pools are ordered DEFAULT, MANAGED, SYSTEMMEM, SCRATCH, so the comparison shuts out SCRATCH.
// Dynamic usage and the managed pool exclude each other, as they do for textures.
bool bufferPool(std::uint32_t usage, D3DPOOL pool) {
    return pool <= D3DPOOL_SYSTEMMEM && !((usage & D3DUSAGE_DYNAMIC) && pool == D3DPOOL_MANAGED);
}

bool knownPrimitive(D3DPRIMITIVETYPE type) {
    return type >= D3DPT_POINTLIST && type <= D3DPT_TRIANGLEFAN;
}

} // namespace

HRESULT present(const os::Rect* sourceRect, const os::Rect* destRect,
                const os::Window* overrideWindow, const os::Window* deviceWindow,
                const void* dirtyRegion, bool inScene) {
    // Naming the device's own window as the override is the same as passing null. The scene must
    // have ended first.
    return valid(!sourceRect && !destRect && !dirtyRegion &&
                 (!overrideWindow || overrideWindow == deviceWindow) && !inScene);
}

HRESULT presentParameters(const D3DPRESENT_PARAMETERS& p) {
    if (p.BackBufferCount > 3 || p.SwapEffect < D3DSWAPEFFECT_DISCARD ||
        p.SwapEffect > D3DSWAPEFFECT_COPY)
        return D3DERR_INVALIDCALL;
    // Multisampling needs the DISCARD swap effect and a back buffer that cannot be locked.
    if (p.MultiSampleType != D3DMULTISAMPLE_NONE &&
        (p.SwapEffect != D3DSWAPEFFECT_DISCARD || (p.Flags & D3DPRESENTFLAG_LOCKABLE_BACKBUFFER)))
        return D3DERR_INVALIDCALL;
    // For full screen, neither the refresh rate nor the interval is checked here.
    if (!p.Windowed)
        return D3D_OK;
    // A window has no refresh rate of its own, and waiting for several refreshes is refused.
    return valid(p.FullScreen_RefreshRateInHz == 0 &&
                 (p.PresentationInterval == D3DPRESENT_INTERVAL_DEFAULT ||
                  p.PresentationInterval == D3DPRESENT_INTERVAL_ONE ||
                  p.PresentationInterval == D3DPRESENT_INTERVAL_IMMEDIATE));
}

HRESULT texture(std::uint32_t width, std::uint32_t height, std::uint32_t levels,
                std::uint32_t usage, D3DPOOL pool, void** sharedHandle) {
    // Levels 0, the request for a full chain, passes. The zero sizes are tested first, so
    // fullChainLevels never sees one. A 256 x 64 texture can have 9 levels, from 256 down to 1.
    if (sharedHandle || width == 0 || height == 0 || pool > D3DPOOL_SCRATCH ||
        levels > fullChainLevels(width, height))
        return D3DERR_INVALIDCALL;
    // Targets the device draws into can live only in the default pool.
    if ((usage & (D3DUSAGE_RENDERTARGET | D3DUSAGE_DEPTHSTENCIL)) && pool != D3DPOOL_DEFAULT)
        return D3DERR_INVALIDCALL;
    return valid(!((usage & D3DUSAGE_DYNAMIC) && pool == D3DPOOL_MANAGED));
}

HRESULT vertexBuffer(std::uint32_t length, std::uint32_t usage, std::uint32_t fvf, D3DPOOL pool,
                     void** sharedHandle) {
    // FVF 0 means a buffer without a fixed vertex format, which has no minimum but one byte. Any
    // other FVF must have a known size and the buffer must hold one vertex: with D3DFVF_XYZRHW and
    // a diffuse colour that is 16 + 4 = 20 bytes, so 19 fails.
    const std::uint32_t vertexSize = fvf != 0 ? fvfVertexSize(fvf) : 0;
    return valid(!sharedHandle && length > 0 && bufferPool(usage, pool) &&
                 (fvf == 0 || (vertexSize > 0 && length >= vertexSize)));
}

HRESULT indexBuffer(std::uint32_t length, std::uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                    void** sharedHandle) {
    return valid(!sharedHandle && length > 0 && bufferPool(usage, pool) &&
                 (format == D3DFMT_INDEX16 || format == D3DFMT_INDEX32));
}

HRESULT renderTarget(std::uint32_t width, std::uint32_t height, D3DMULTISAMPLE_TYPE multiSample,
                     bool lockable, void** sharedHandle) {
    return valid(!sharedHandle && width > 0 && height > 0 &&
                 !(lockable && multiSample != D3DMULTISAMPLE_NONE));
}

HRESULT depthStencilSurface(std::uint32_t width, std::uint32_t height, D3DFORMAT format,
                            void** sharedHandle) {
    return valid(!sharedHandle && width > 0 && height > 0 && isDepthStencilFormat(format));
}

HRESULT offscreenPlainSurface(std::uint32_t width, std::uint32_t height, D3DFORMAT format,
                              D3DPOOL pool, void** sharedHandle) {
    // Index formats are refused by name, since they describe no pixels whatever size is reported
    // for them.
    return valid(!sharedHandle && width > 0 && height > 0 &&
                 (pool == D3DPOOL_SYSTEMMEM || pool == D3DPOOL_SCRATCH) &&
                 formatBytesPerPixel(format) > 0 && !isDepthStencilFormat(format) &&
                 format != D3DFMT_INDEX16 && format != D3DFMT_INDEX32);
}

HRESULT renderTargetData(const D3DSURFACE_DESC& source, const D3DSURFACE_DESC& destination) {
    // The copy neither scales, converts nor resolves samples, so size and format must match
    // exactly.
    return valid((source.Usage & D3DUSAGE_RENDERTARGET) &&
                 source.MultiSampleType == D3DMULTISAMPLE_NONE &&
                 destination.Pool == D3DPOOL_SYSTEMMEM && source.Width == destination.Width &&
                 source.Height == destination.Height && source.Format == destination.Format);
}

HRESULT vertexDeclaration(const D3DVERTEXELEMENT9* elements, int& length) {
    // The length is written even on failure: -1 for a null array, but possibly a positive number
    // when a single element is bad. Callers must go by the result.
    length = elements ? declarationLength(elements) : -1;
    if (length < 0)
        return D3DERR_INVALIDCALL;
    for (int i = 0; i < length; ++i)
        if (elements[i].Stream >= MAX_STREAMS || declTypeSize(elements[i].Type) == 0)
            return D3DERR_INVALIDCALL;
    return D3D_OK;
}

HRESULT cursorProperties(std::uint32_t xHotSpot, std::uint32_t yHotSpot,
                         const D3DSURFACE_DESC& bitmap) {
    // The hot spot must lie on the image: for a width of 32, 31 passes and 32 fails.
    return valid(bitmap.Format == D3DFMT_A8R8G8B8 && xHotSpot < bitmap.Width &&
                 yHotSpot < bitmap.Height);
}

HRESULT backBuffer(std::uint32_t swapChain, std::uint32_t backBuffer, D3DBACKBUFFER_TYPE type) {
    return valid(swapChain == 0 && backBuffer == 0 && type == D3DBACKBUFFER_TYPE_MONO);
}

HRESULT renderTargetIndex(std::uint32_t index) {
    return valid(index == 0);
}

HRESULT clear(std::uint32_t count, const D3DRECT* rects, std::uint32_t flags,
              D3DFORMAT depthStencilFormat) {
    // Null rectangles are fine with count 0, which clears the whole viewport.
    if (count > 0 && !rects)
        return D3DERR_INVALIDCALL;
    // D3DFMT_UNKNOWN stands for having no depth-stencil surface.
    if ((flags & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) && depthStencilFormat == D3DFMT_UNKNOWN)
        return D3DERR_INVALIDCALL;
    // A depth format without stencil bits still allows clearing the depth alone.
    return valid(!(flags & D3DCLEAR_STENCIL) || hasStencil(depthStencilFormat));
}

HRESULT viewport(const D3DVIEWPORT9* viewport, std::uint32_t targetWidth,
                 std::uint32_t targetHeight) {
    // The sums are made in 64 bits because X = 0xFFFFFFFF with Width = 2 would wrap to 1 in 32
    // bits and pass. A depth that is not a number fails the comparisons and is refused.
    return valid(viewport && viewport->Width > 0 && viewport->Height > 0 &&
                 viewport->MinZ >= 0.0f && viewport->MinZ <= viewport->MaxZ &&
                 viewport->MaxZ <= 1.0f &&
                 std::uint64_t{viewport->X} + viewport->Width <= targetWidth &&
                 std::uint64_t{viewport->Y} + viewport->Height <= targetHeight);
}

HRESULT scissorRect(const os::Rect* rect) {
    // Empty rectangles pass, and the target's bounds are not looked at.
    return valid(rect && rect->left <= rect->right && rect->top <= rect->bottom);
}

HRESULT renderState(D3DRENDERSTATETYPE state) {
    // Only the upper bound is checked, as for the types of stage and sampler states; a number
    // below it passes even if no state has it.
    return valid(state < RENDER_STATE_COUNT);
}

HRESULT textureStageState(std::uint32_t stage, D3DTEXTURESTAGESTATETYPE type) {
    return valid(stage < MAX_TEXTURE_STAGES && type < TEXTURE_STAGE_STATE_COUNT);
}

HRESULT samplerState(std::uint32_t sampler, D3DSAMPLERSTATETYPE type) {
    return valid(sampler < MAX_SAMPLERS && type < SAMPLER_STATE_COUNT);
}

HRESULT textureStage(std::uint32_t stage) {
    // Textures are bound to sampler units, so the limit is MAX_SAMPLERS and not the
    // MAX_TEXTURE_STAGES of textureStageState.
    return valid(stage < MAX_SAMPLERS);
}

HRESULT stream(std::uint32_t stream) {
    return valid(stream < MAX_STREAMS);
}

HRESULT fvf(std::uint32_t fvf) {
    return valid(fvf == 0 || fvfVertexSize(fvf) > 0);
}

HRESULT createStateBlock(D3DSTATEBLOCKTYPE type, bool recordingBlock) {
    // A block cannot be created while another is being recorded.
    return valid((type == D3DSBT_ALL || type == D3DSBT_PIXELSTATE || type == D3DSBT_VERTEXSTATE) &&
                 !recordingBlock);
}

HRESULT draw(D3DPRIMITIVETYPE type, bool inScene) {
    return valid(inScene && knownPrimitive(type));
}

HRESULT drawIndexed(D3DPRIMITIVETYPE type, bool inScene, std::uint32_t indexSize,
                    std::uint32_t indexBufferBytes, std::int32_t baseVertexIndex,
                    std::uint32_t minVertexIndex, std::uint32_t startIndex,
                    std::uint32_t primitiveCount) {
    // Index size 0 must stop here: it would make the byte count below 0, which fits any buffer.
    if (FAILED(draw(type, inScene)) || indexSize == 0)
        return D3DERR_INVALIDCALL;
    const std::uint64_t indices = primitiveVertices(type, primitiveCount);
    // The last index read must lie in the buffer: two triangles of a list from index 3 with 2-byte
    // indices need (3 + 6) * 2 = 18 bytes. The lowest vertex must not be negative: base -4 with
    // minimum 4 gives 0 and passes, with minimum 3 it fails. The wider types keep both sums from
    // wrapping.
    return valid((std::uint64_t{startIndex} + indices) * indexSize <= indexBufferBytes &&
                 std::int64_t{baseVertexIndex} + minVertexIndex >= 0);
}

} // namespace gpu::checks
