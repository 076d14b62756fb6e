#pragma once

#include "platform/gpu/Caps.h"
#include "platform/gpu/DeviceTypes.h"
#include "platform/gpu/Object.h"
#include "platform/gpu/RenderStates.h"
#include "platform/gpu/Result.h"
#include "platform/gpu/SamplerStates.h"
#include "platform/gpu/TextureStageStates.h"
#include "platform/gpu/VertexFormat.h"
#include "platform/os/Rect.h"

#include <cstdint>
#include <string>

namespace gpu {

class IndexBuffer;
class Program;
class StateBlock;
class Surface;
class System;
class Texture;
class VertexBuffer;
class VertexDeclaration;

// A rendering device on one window.
//
// State (render, texture-stage and sampler states, bound objects, viewport, scissor
// rectangle, FVF or declaration, program) persists until changed. A new device and
// a Reset device have the customary defaults: the back buffer as render target 0,
// the automatic depth-stencil buffer (if asked for) as depth-stencil surface,
// D3DRS_ZENABLE true exactly when there is one, D3DRS_CULLMODE D3DCULL_CCW, blending
// and alpha test off, stage 0 colour MODULATE(TEXTURE, CURRENT) and alpha
// SELECTARG1(TEXTURE), other stages DISABLE, samplers WRAP with POINT filtering and
// no mip filter, the viewport the whole back buffer with depth 0..1.
//
// Coordinates: render-target pixels with (0, 0) at the top-left; clip space with
// +y up and depth 0 (near) to 1 (far), as the engine's projection matrices produce.
//
// Drawing goes one of two ways:
// - programmable: with a program set (SetProgram), vertices reach its attributes by
//   declaration usage at the locations listed in VertexFormat.h, and the program
//   decides position and colour; render states still decide depth, stencil, culling,
//   blending, colour writes, fill mode and scissor (alpha test is fixed-function only);
// - fixed-function (no program): pre-transformed vertices (D3DFVF_XYZRHW: x, y in
//   render-target pixels, z depth, rhw) or untransformed ones (D3DFVF_XYZ, taken as
//   clip-space positions, as with identity transforms), with an optional diffuse
//   colour (white otherwise) and texture coordinates set 0; texture stage 0 combines
//   texture and diffuse by its colour and alpha operations (DISABLE, SELECTARG1,
//   SELECTARG2, MODULATE, MODULATE2X, MODULATE4X, ADD, SUBTRACT over TEXTURE,
//   DIFFUSE, CURRENT and TFACTOR arguments); alpha test and blending as set. Lighting,
//   fog and stages after 0 are ignored.
class Device : public Object {
public:
    // --- device life ---------------------------------------------------------------
    // D3D_OK while the device can draw; D3DERR_DEVICELOST while it cannot;
    // D3DERR_DEVICENOTRESET when a Reset would make it usable again.
    virtual HRESULT TestCooperativeLevel() = 0;
    // Makes the swap chain again from the parameters (back-buffer size, format,
    // multisampling, automatic depth-stencil). Every default-pool resource, state block
    // and swap-chain surface callers got must have been released before (else
    // D3DERR_INVALIDCALL and nothing changes); objects only bound do not count. All state
    // returns to its defaults. The parameters are updated as CreateDevice does.
    virtual HRESULT Reset(D3DPRESENT_PARAMETERS* parameters) = 0;
    // Shows the back buffer in the device window. Rectangles and dirty region must be
    // null; overrideWindow null shows in the device window.
    virtual HRESULT Present(const os::Rect* sourceRect, const os::Rect* destRect,
                            os::Window* overrideWindow, const void* dirtyRegion) = 0;

    // --- queries ---------------------------------------------------------------------
    virtual HRESULT GetDirect3D(System** system) = 0;
    virtual HRESULT GetDeviceCaps(D3DCAPS9* caps) = 0;
    virtual HRESULT GetDisplayMode(std::uint32_t swapChain, D3DDISPLAYMODE* mode) = 0;
    // The GLSL version the device compiles, as 100 x major + minor (330, 450, ...).
    virtual std::uint32_t GetShadingLanguageVersion() = 0;
    // True when draws that share their textures and buffers with the draw before cost much
    // less than draws that change them, so that a renderer had better group its opaque
    // draws than keep the order it was given.
    virtual bool PrefersGroupedDraws() = 0;

    // --- cursor ----------------------------------------------------------------------
    // Takes the cursor image from a D3DFMT_A8R8G8B8 surface (alpha 0 transparent).
    virtual HRESULT SetCursorProperties(std::uint32_t xHotSpot, std::uint32_t yHotSpot,
                                        Surface* cursorBitmap) = 0;
    virtual void SetCursorPosition(int x, int y, std::uint32_t flags) = 0;
    // Shows or hides the device cursor; returns whether it was shown before.
    virtual bool ShowCursor(bool show) = 0;

    // --- resources -------------------------------------------------------------------
    // Levels 0 makes the whole chain down to 1 x 1. The shared handle must be null.
    virtual HRESULT CreateTexture(std::uint32_t width, std::uint32_t height, std::uint32_t levels,
                                  std::uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                                  Texture** texture, void** sharedHandle = nullptr) = 0;
    virtual HRESULT CreateVertexBuffer(std::uint32_t length, std::uint32_t usage, std::uint32_t fvf,
                                       D3DPOOL pool, VertexBuffer** buffer,
                                       void** sharedHandle = nullptr) = 0;
    virtual HRESULT CreateIndexBuffer(std::uint32_t length, std::uint32_t usage, D3DFORMAT format,
                                      D3DPOOL pool, IndexBuffer** buffer,
                                      void** sharedHandle = nullptr) = 0;
    virtual HRESULT CreateRenderTarget(std::uint32_t width, std::uint32_t height, D3DFORMAT format,
                                       D3DMULTISAMPLE_TYPE multiSample, std::uint32_t quality,
                                       bool lockable, Surface** surface,
                                       void** sharedHandle = nullptr) = 0;
    virtual HRESULT CreateDepthStencilSurface(std::uint32_t width, std::uint32_t height,
                                              D3DFORMAT format, D3DMULTISAMPLE_TYPE multiSample,
                                              std::uint32_t quality, bool discard,
                                              Surface** surface, void** sharedHandle = nullptr) = 0;
    // A lockable surface in D3DPOOL_SYSTEMMEM or D3DPOOL_SCRATCH.
    virtual HRESULT CreateOffscreenPlainSurface(std::uint32_t width, std::uint32_t height,
                                                D3DFORMAT format, D3DPOOL pool, Surface** surface,
                                                void** sharedHandle = nullptr) = 0;
    // Copies a render target (not multisampled) into a system-memory surface of the
    // same size and format.
    virtual HRESULT GetRenderTargetData(Surface* renderTarget, Surface* destSurface) = 0;
    // The element array must end with D3DDECL_END().
    virtual HRESULT CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements,
                                            VertexDeclaration** declaration) = 0;
    // Compiles and links GLSL 3.30 (or later, up to GetShadingLanguageVersion) vertex
    // and fragment sources. On failure returns E_FAIL, leaves *program null and, when
    // log is not null, stores the compiler's or linker's messages in it; on success
    // log receives any warnings (often empty).
    virtual HRESULT CreateProgram(const char* vertexGlsl, const char* fragmentGlsl,
                                  Program** program, std::string* log) = 0;

    // --- swap chain and targets ------------------------------------------------------
    // Only swap chain 0 and back buffer 0 exist.
    virtual HRESULT GetBackBuffer(std::uint32_t swapChain, std::uint32_t backBuffer,
                                  D3DBACKBUFFER_TYPE type, Surface** surface) = 0;
    // Index 0 only. Setting a render target also sets the viewport and the scissor
    // rectangle to all of it.
    virtual HRESULT SetRenderTarget(std::uint32_t index, Surface* renderTarget) = 0;
    // Adds a reference; D3DERR_NOTFOUND (and null) when none is set.
    virtual HRESULT GetRenderTarget(std::uint32_t index, Surface** renderTarget) = 0;
    // Null removes the depth-stencil surface.
    virtual HRESULT SetDepthStencilSurface(Surface* depthStencil) = 0;
    // Adds a reference; D3DERR_NOTFOUND (and null) when none is set.
    virtual HRESULT GetDepthStencilSurface(Surface** depthStencil) = 0;

    // --- frame -----------------------------------------------------------------------
    // Drawing happens between BeginScene and EndScene; a second BeginScene before
    // EndScene, or EndScene without BeginScene, fails with D3DERR_INVALIDCALL.
    virtual HRESULT BeginScene() = 0;
    virtual HRESULT EndScene() = 0;
    // Clears the viewport, or the given rectangles within it (count 0 and rects null
    // for the whole viewport). Clearing the depth or stencil buffer without one
    // fails with D3DERR_INVALIDCALL.
    virtual HRESULT Clear(std::uint32_t count, const D3DRECT* rects, std::uint32_t flags,
                          D3DCOLOR color, float z, std::uint32_t stencil) = 0;
    virtual HRESULT SetViewport(const D3DVIEWPORT9* viewport) = 0;
    virtual HRESULT GetViewport(D3DVIEWPORT9* viewport) = 0;
    virtual HRESULT SetScissorRect(const os::Rect* rect) = 0;
    virtual HRESULT GetScissorRect(os::Rect* rect) = 0;

    // --- states ----------------------------------------------------------------------
    virtual HRESULT SetRenderState(D3DRENDERSTATETYPE state, std::uint32_t value) = 0;
    virtual HRESULT GetRenderState(D3DRENDERSTATETYPE state, std::uint32_t* value) = 0;
    virtual HRESULT SetTextureStageState(std::uint32_t stage, D3DTEXTURESTAGESTATETYPE type,
                                         std::uint32_t value) = 0;
    virtual HRESULT GetTextureStageState(std::uint32_t stage, D3DTEXTURESTAGESTATETYPE type,
                                         std::uint32_t* value) = 0;
    virtual HRESULT SetSamplerState(std::uint32_t sampler, D3DSAMPLERSTATETYPE type,
                                    std::uint32_t value) = 0;
    virtual HRESULT GetSamplerState(std::uint32_t sampler, D3DSAMPLERSTATETYPE type,
                                    std::uint32_t* value) = 0;
    // Binds a texture to sampler unit `stage` (0 to MAX_SAMPLERS - 1); null unbinds.
    virtual HRESULT SetTexture(std::uint32_t stage, Texture* texture) = 0;
    // Adds a reference; null when none is bound.
    virtual HRESULT GetTexture(std::uint32_t stage, Texture** texture) = 0;

    // --- state blocks ----------------------------------------------------------------
    virtual HRESULT CreateStateBlock(D3DSTATEBLOCKTYPE type, StateBlock** block) = 0;
    // Between BeginStateBlock and EndStateBlock the Set calls of states, textures,
    // streams, indices, FVF or declaration, program, viewport and scissor rectangle
    // are recorded into the new block and not applied to the device. Render targets,
    // depth-stencil surfaces, Clear and drawing are not recorded (they act at once).
    virtual HRESULT BeginStateBlock() = 0;
    virtual HRESULT EndStateBlock(StateBlock** block) = 0;

    // --- vertices and drawing --------------------------------------------------------
    // Setting an FVF replaces the declaration and the other way round.
    virtual HRESULT SetFVF(std::uint32_t fvf) = 0;
    virtual HRESULT GetFVF(std::uint32_t* fvf) = 0;
    virtual HRESULT SetVertexDeclaration(VertexDeclaration* declaration) = 0;
    virtual HRESULT GetVertexDeclaration(VertexDeclaration** declaration) = 0;
    virtual HRESULT SetStreamSource(std::uint32_t stream, VertexBuffer* buffer,
                                    std::uint32_t offsetInBytes, std::uint32_t stride) = 0;
    virtual HRESULT GetStreamSource(std::uint32_t stream, VertexBuffer** buffer,
                                    std::uint32_t* offsetInBytes, std::uint32_t* stride) = 0;
    virtual HRESULT SetIndices(IndexBuffer* indices) = 0;
    virtual HRESULT GetIndices(IndexBuffer** indices) = 0;
    // Null selects the fixed-function path.
    virtual HRESULT SetProgram(Program* program) = 0;
    // Adds a reference; null when the fixed-function path is selected.
    virtual HRESULT GetProgram(Program** program) = 0;

    virtual HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, std::uint32_t startVertex,
                                  std::uint32_t primitiveCount) = 0;
    // Draws primitiveCount primitives from the indices at startIndex, each index plus
    // baseVertexIndex naming a vertex; the indices lie in minVertexIndex to
    // minVertexIndex + numVertices - 1.
    virtual HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, std::int32_t baseVertexIndex,
                                         std::uint32_t minVertexIndex, std::uint32_t numVertices,
                                         std::uint32_t startIndex,
                                         std::uint32_t primitiveCount) = 0;
};

} // namespace gpu
