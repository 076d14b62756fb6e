#pragma once

#include "platform/gpu/Device.h"
#include "platform/gpu/gl/AdapterInfo.h"
#include "platform/gpu/gl/DeviceState.h"
#include "platform/gpu/gl/GlStateCache.h"

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace os {
class GlSurface;
class Window;
} // namespace os

namespace gpu::gl {

class DeviceCursor;
class FixedFunctionProgram;
class GlStateBlock;
class GlSurface;
class GlSystem;

// A Device drawing with OpenGL on a window's GL surface (see Device.h for the
// behaviour). It renders into its own back buffer (top row first, like every target
// it draws into) and copies it into the window's framebuffer on Present.
class GlDevice final : public Device {
public:
    // The texture unit creation and uploads bind to (the last one, rarely drawn with).
    static constexpr int UPLOAD_UNIT = GlStateCache::UNITS - 1;

    // Makes the device; parameters are completed as CreateDevice describes.
    static HRESULT create(GlSystem& system, os::Window& window, std::uint32_t behaviorFlags,
                          D3DPRESENT_PARAMETERS& parameters, Device** device);

    // --- for the objects the device makes ---------------------------------------------
    // Makes the device's context current (if it is not); false when that fails. Inside a scene
    // it asks the window system once, then again only after a switch (see ContextSwitches).
    bool makeCurrent();
    GlStateCache& cache() { return cache_; }
    const DeviceState& state() const { return state_; }
    const AdapterInfo& adapter() const;
    // An object that must be released before Reset (default-pool resources, state
    // blocks, swap-chain surfaces) began (+1) or stopped (-1) being held by callers.
    void countResetBlockers(int change) { resetBlockers_ += change; }
    // A vertex or index buffer is going away: nothing bound or set up from it is kept.
    void forgetBuffer(GLuint buffer);
    // A surface is going away: drop it from the framebuffer it may be attached to.
    void forgetSurface(const GlSurface& surface);
    // Reads a colour surface's pixels (not multisampled) into memory, top row first.
    void readSurface(GlSurface& surface, void* memory);

    // --- Object -------------------------------------------------------------------------
    std::uint32_t AddRef() override;
    std::uint32_t Release() override;

    // --- Device -------------------------------------------------------------------------
    HRESULT TestCooperativeLevel() override;
    HRESULT Reset(D3DPRESENT_PARAMETERS* parameters) override;
    HRESULT Present(const os::Rect* sourceRect, const os::Rect* destRect,
                    os::Window* overrideWindow, const void* dirtyRegion) override;
    HRESULT GetDirect3D(System** system) override;
    HRESULT GetDeviceCaps(D3DCAPS9* caps) override;
    HRESULT GetDisplayMode(std::uint32_t swapChain, D3DDISPLAYMODE* mode) override;
    std::uint32_t GetShadingLanguageVersion() override;
    // True: the driver ends its batch of work at every change of texture or buffer.
    bool PrefersGroupedDraws() override;
    HRESULT SetCursorProperties(std::uint32_t xHotSpot, std::uint32_t yHotSpot,
                                Surface* cursorBitmap) override;
    void SetCursorPosition(int x, int y, std::uint32_t flags) override;
    bool ShowCursor(bool show) override;
    HRESULT CreateTexture(std::uint32_t width, std::uint32_t height, std::uint32_t levels,
                          std::uint32_t usage, D3DFORMAT format, D3DPOOL pool, Texture** texture,
                          void** sharedHandle) override;
    HRESULT CreateVertexBuffer(std::uint32_t length, std::uint32_t usage, std::uint32_t fvf,
                               D3DPOOL pool, VertexBuffer** buffer, void** sharedHandle) override;
    HRESULT CreateIndexBuffer(std::uint32_t length, std::uint32_t usage, D3DFORMAT format,
                              D3DPOOL pool, IndexBuffer** buffer, void** sharedHandle) override;
    HRESULT CreateRenderTarget(std::uint32_t width, std::uint32_t height, D3DFORMAT format,
                               D3DMULTISAMPLE_TYPE multiSample, std::uint32_t quality,
                               bool lockable, Surface** surface, void** sharedHandle) override;
    HRESULT CreateDepthStencilSurface(std::uint32_t width, std::uint32_t height, D3DFORMAT format,
                                      D3DMULTISAMPLE_TYPE multiSample, std::uint32_t quality,
                                      bool discard, Surface** surface,
                                      void** sharedHandle) override;
    HRESULT CreateOffscreenPlainSurface(std::uint32_t width, std::uint32_t height, D3DFORMAT format,
                                        D3DPOOL pool, Surface** surface,
                                        void** sharedHandle) override;
    HRESULT GetRenderTargetData(Surface* renderTarget, Surface* destSurface) override;
    HRESULT CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements,
                                    VertexDeclaration** declaration) override;
    HRESULT CreateProgram(const char* vertexGlsl, const char* fragmentGlsl, Program** program,
                          std::string* log) override;
    HRESULT GetBackBuffer(std::uint32_t swapChain, std::uint32_t backBuffer,
                          D3DBACKBUFFER_TYPE type, Surface** surface) override;
    HRESULT SetRenderTarget(std::uint32_t index, Surface* renderTarget) override;
    HRESULT GetRenderTarget(std::uint32_t index, Surface** renderTarget) override;
    HRESULT SetDepthStencilSurface(Surface* depthStencil) override;
    HRESULT GetDepthStencilSurface(Surface** depthStencil) override;
    HRESULT BeginScene() override;
    HRESULT EndScene() override;
    HRESULT Clear(std::uint32_t count, const D3DRECT* rects, std::uint32_t flags, D3DCOLOR color,
                  float z, std::uint32_t stencil) override;
    HRESULT SetViewport(const D3DVIEWPORT9* viewport) override;
    HRESULT GetViewport(D3DVIEWPORT9* viewport) override;
    HRESULT SetScissorRect(const os::Rect* rect) override;
    HRESULT GetScissorRect(os::Rect* rect) override;
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, std::uint32_t value) override;
    HRESULT GetRenderState(D3DRENDERSTATETYPE state, std::uint32_t* value) override;
    HRESULT SetTextureStageState(std::uint32_t stage, D3DTEXTURESTAGESTATETYPE type,
                                 std::uint32_t value) override;
    HRESULT GetTextureStageState(std::uint32_t stage, D3DTEXTURESTAGESTATETYPE type,
                                 std::uint32_t* value) override;
    HRESULT SetSamplerState(std::uint32_t sampler, D3DSAMPLERSTATETYPE type,
                            std::uint32_t value) override;
    HRESULT GetSamplerState(std::uint32_t sampler, D3DSAMPLERSTATETYPE type,
                            std::uint32_t* value) override;
    HRESULT SetTexture(std::uint32_t stage, Texture* texture) override;
    HRESULT GetTexture(std::uint32_t stage, Texture** texture) override;
    HRESULT CreateStateBlock(D3DSTATEBLOCKTYPE type, StateBlock** block) override;
    HRESULT BeginStateBlock() override;
    HRESULT EndStateBlock(StateBlock** block) override;
    HRESULT SetFVF(std::uint32_t fvf) override;
    HRESULT GetFVF(std::uint32_t* fvf) override;
    HRESULT SetVertexDeclaration(VertexDeclaration* declaration) override;
    HRESULT GetVertexDeclaration(VertexDeclaration** declaration) override;
    HRESULT SetStreamSource(std::uint32_t stream, VertexBuffer* buffer, std::uint32_t offsetInBytes,
                            std::uint32_t stride) override;
    HRESULT GetStreamSource(std::uint32_t stream, VertexBuffer** buffer,
                            std::uint32_t* offsetInBytes, std::uint32_t* stride) override;
    HRESULT SetIndices(IndexBuffer* indices) override;
    HRESULT GetIndices(IndexBuffer** indices) override;
    HRESULT SetProgram(Program* program) override;
    HRESULT GetProgram(Program** program) override;
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, std::uint32_t startVertex,
                          std::uint32_t primitiveCount) override;
    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, std::int32_t baseVertexIndex,
                                 std::uint32_t minVertexIndex, std::uint32_t numVertices,
                                 std::uint32_t startIndex, std::uint32_t primitiveCount) override;

private:
    enum Dirty : std::uint32_t {
        DIRTY_FRAMEBUFFER = 1u << 0,
        DIRTY_VERTEX_INPUT = 1u << 1,
        DIRTY_RENDER_STATES = 1u << 2,
        DIRTY_VIEWPORT = 1u << 3,
        DIRTY_SAMPLERS = 1u << 4,
        DIRTY_ALL = 0xFFFFFFFFu,
    };

    GlDevice(GlSystem& system, os::Window& window, os::GlSurface& surface,
             std::uint32_t behaviorFlags);
    ~GlDevice();
    bool initialize();
    // Makes the swap chain's buffers for `parameters`; once all are made, drops the device
    // state and puts them in its place. On failure the device is as it was.
    HRESULT replaceSwapChain(const D3DPRESENT_PARAMETERS& parameters);
    // Before a new swap chain and at destruction: ends a state block being recorded, releases
    // every binding and the swap chain's surfaces.
    void dropDeviceState();
    void resetState();
    D3DVIEWPORT9 fullViewport(const GlSurface& target) const;

    // Draw-time work: brings GL in line with the device state.
    HRESULT prepareDraw(std::uint64_t vertexEnd);
    bool applyFramebuffer(); // false when the targets do not make a complete framebuffer
    // Whether the attributes set up last read the streams the device now has, as layout says.
    bool vertexInputCurrent(const std::vector<D3DVERTEXELEMENT9>* layout) const;
    bool applyVertexInput(std::uint64_t vertexEnd);
    void applyRenderStates();
    void applySamplers();
    void applyTextures();
    const std::vector<D3DVERTEXELEMENT9>* currentLayout() const;

    std::uint32_t references_ = 1;
    GlSystem& system_;
    os::Window& window_;
    os::GlSurface& surface_;
    std::uint32_t behaviorFlags_;
    D3DPRESENT_PARAMETERS parameters_;
    GlStateCache cache_;
    std::unique_ptr<FixedFunctionProgram> fixedFunction_;
    std::unique_ptr<DeviceCursor> cursor_;
    DeviceState state_;
    GlStateBlock* recording_ = nullptr;
    GlSurface* backBuffer_ = nullptr;    // owned
    GlSurface* autoDepth_ = nullptr;     // owned
    GlSurface* resolveBuffer_ = nullptr; // owned; single-sample copy of a multisampled back buffer
    GlSurface* renderTarget_ = nullptr;  // bound
    GlSurface* depthStencil_ = nullptr;  // bound
    const GlSurface* attachedColor_ = nullptr;
    const GlSurface* attachedDepth_ = nullptr;
    bool framebufferComplete_ = false;
    int resetBlockers_ = 0;
    bool inScene_ = false;
    // Whether makeCurrent found the context current in this scene, at which switch count.
    bool currentChecked_ = false;
    std::uint64_t checkedSwitches_ = 0;
    std::uint32_t dirty_ = DIRTY_ALL;
    std::uint32_t dirtySamplers_ = 0xFFFFu;
    GLuint vertexArray_ = 0;
    GLuint drawFramebuffer_ = 0;
    GLuint readFramebuffer_ = 0;
    GLuint resolveFramebuffer_ = 0;
    std::array<GLuint, GlStateCache::UNITS> samplers_{};
    std::uint32_t enabledAttributes_ = 0;
    // What the vertex input was last set up from.
    const std::vector<D3DVERTEXELEMENT9>* inputLayout_ = nullptr;
    std::vector<D3DVERTEXELEMENT9> fvfLayout_; // the current FVF as a declaration
    // Streams the vertex input reads: how far into a vertex it reads, per stream (0 for a
    // stream it does not read), and the buffer, offset and stride it was set up with.
    struct InputStream {
        GLuint buffer = 0;
        std::uint32_t offset = 0;
        std::uint32_t stride = 0;
    };
    std::array<std::uint32_t, MAX_STREAMS> streamExtent_{};
    std::array<InputStream, MAX_STREAMS> inputStreams_{};
    bool pretransformed_ = false;
};

} // namespace gpu::gl
