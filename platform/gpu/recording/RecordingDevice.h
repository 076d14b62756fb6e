/*
 * Holds what a Direct3D 9 style device would hold: bound surfaces, state values, scene and cursor
 * flags, and whether it is ready or lost. Set calls that write through target() reach either the
 * live state or the state block under recording, and recordingMask() gives the mask that belongs
 * to that recording. lose() starts a sequence that is seen through Present and
 * TestCooperativeLevel and ends with a successful Reset. Tests look at the outcome through the
 * plain accessors, while callers use the gpu::Device interface.
 */
#pragma once

#include "platform/gpu/Device.h"
#include "platform/gpu/StateMask.h"
#include "platform/gpu/recording/Binding.h"
#include "platform/gpu/recording/Catalog.h"
#include "platform/gpu/recording/DeviceState.h"
#include "platform/gpu/recording/RecordingSurface.h"
#include "platform/gpu/recording/TrackedObject.h"

#include <optional>

namespace gpu::recording {

// A declaration is enough here because the class only names the system by reference and pointer;
// code that calls into it needs the full definition.
class RecordingSystem;

// A device that draws nothing: it records its calls, keeps its states as a device
// does, checks arguments as the interface describes, gives resources real memory,
// and can be lost (see RecordingBackend).
class RecordingDevice final : public gpu::Device, public TrackedObject {
public:
    // The system, config and parameters come as references and so cannot be null, while
    // focusWindow is a pointer that can be.
    RecordingDevice(RecordingSystem& system, std::uint32_t adapter, const DeviceTypeConfig& config,
                    os::Window* focusWindow, std::uint32_t behaviorFlags,
                    const D3DPRESENT_PARAMETERS& parameters);
    ~RecordingDevice() override;

    // What a test may read.
    DeviceState& state() { return state_; }
    // Refers to the device's own member, so a test that wants to compare values across a later
    // change must copy them first.
    const D3DPRESENT_PARAMETERS& presentParameters() const { return parameters_; }
    std::uint32_t behaviorFlags() const { return behaviorFlags_; }
    const DeviceTypeConfig& config() const { return config_; }
    // These three return the bare pointer held by the binding, or null when it is empty. They are
    // plain reads for tests, separate from the interface's GetBackBuffer, GetRenderTarget and
    // GetDepthStencilSurface, which report through an out parameter and an HRESULT.
    RecordingSurface* backBuffer() const { return backBuffer_.get(); }
    RecordingSurface* renderTarget() const { return renderTarget_.get(); }
    RecordingSurface* depthStencil() const { return depthStencil_.get(); }
    bool inScene() const { return inScene_; }
    // While this is true, state() still returns the live device state, so values that went to the
    // recording do not show there.
    bool recordingStateBlock() const { return recording_.has_value(); }
    bool cursorShown() const { return cursorShown_; }

    // Loses the device: Present then reports D3DERR_DEVICELOST; TestCooperativeLevel
    // gives D3DERR_DEVICELOST `lostChecks` times, then D3DERR_DEVICENOTRESET until a
    // Reset succeeds.
    void lose(std::uint32_t lostChecks);

    std::uint32_t AddRef() override { return recordedAddRef(); }
    std::uint32_t Release() override { return recordedRelease(); }

    HRESULT TestCooperativeLevel() override;
    HRESULT Reset(D3DPRESENT_PARAMETERS* parameters) override;
    HRESULT Present(const os::Rect* sourceRect, const os::Rect* destRect,
                    os::Window* overrideWindow, const void* dirtyRegion) override;

    HRESULT GetDirect3D(gpu::System** system) override;
    HRESULT GetDeviceCaps(D3DCAPS9* caps) override;
    HRESULT GetDisplayMode(std::uint32_t swapChain, D3DDISPLAYMODE* mode) override;
    std::uint32_t GetShadingLanguageVersion() override;
    // False: the log keeps the draws in the order the caller gives them.
    bool PrefersGroupedDraws() override;

    HRESULT SetCursorProperties(std::uint32_t xHotSpot, std::uint32_t yHotSpot,
                                gpu::Surface* cursorBitmap) override;
    void SetCursorPosition(int x, int y, std::uint32_t flags) override;
    bool ShowCursor(bool show) override;

    HRESULT CreateTexture(std::uint32_t width, std::uint32_t height, std::uint32_t levels,
                          std::uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                          gpu::Texture** texture, void** sharedHandle) override;
    HRESULT CreateVertexBuffer(std::uint32_t length, std::uint32_t usage, std::uint32_t fvf,
                               D3DPOOL pool, gpu::VertexBuffer** buffer,
                               void** sharedHandle) override;
    HRESULT CreateIndexBuffer(std::uint32_t length, std::uint32_t usage, D3DFORMAT format,
                              D3DPOOL pool, gpu::IndexBuffer** buffer,
                              void** sharedHandle) override;
    HRESULT CreateRenderTarget(std::uint32_t width, std::uint32_t height, D3DFORMAT format,
                               D3DMULTISAMPLE_TYPE multiSample, std::uint32_t quality,
                               bool lockable, gpu::Surface** surface, void** sharedHandle) override;
    HRESULT CreateDepthStencilSurface(std::uint32_t width, std::uint32_t height, D3DFORMAT format,
                                      D3DMULTISAMPLE_TYPE multiSample, std::uint32_t quality,
                                      bool discard, gpu::Surface** surface,
                                      void** sharedHandle) override;
    HRESULT CreateOffscreenPlainSurface(std::uint32_t width, std::uint32_t height, D3DFORMAT format,
                                        D3DPOOL pool, gpu::Surface** surface,
                                        void** sharedHandle) override;
    HRESULT GetRenderTargetData(gpu::Surface* renderTarget, gpu::Surface* destSurface) override;
    HRESULT CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements,
                                    gpu::VertexDeclaration** declaration) override;
    HRESULT CreateProgram(const char* vertexGlsl, const char* fragmentGlsl, gpu::Program** program,
                          std::string* log) override;

    HRESULT GetBackBuffer(std::uint32_t swapChain, std::uint32_t backBuffer,
                          D3DBACKBUFFER_TYPE type, gpu::Surface** surface) override;
    HRESULT SetRenderTarget(std::uint32_t index, gpu::Surface* renderTarget) override;
    HRESULT GetRenderTarget(std::uint32_t index, gpu::Surface** renderTarget) override;
    HRESULT SetDepthStencilSurface(gpu::Surface* depthStencil) override;
    HRESULT GetDepthStencilSurface(gpu::Surface** depthStencil) override;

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
    HRESULT SetTexture(std::uint32_t stage, gpu::Texture* texture) override;
    HRESULT GetTexture(std::uint32_t stage, gpu::Texture** texture) override;

    HRESULT CreateStateBlock(D3DSTATEBLOCKTYPE type, gpu::StateBlock** block) override;
    // Between this call and EndStateBlock, recording_ is engaged, and whatever is written through
    // target() lands in the recording instead of the live state.
    HRESULT BeginStateBlock() override;
    HRESULT EndStateBlock(gpu::StateBlock** block) override;

    HRESULT SetFVF(std::uint32_t fvf) override;
    HRESULT GetFVF(std::uint32_t* fvf) override;
    HRESULT SetVertexDeclaration(gpu::VertexDeclaration* declaration) override;
    HRESULT GetVertexDeclaration(gpu::VertexDeclaration** declaration) override;
    HRESULT SetStreamSource(std::uint32_t stream, gpu::VertexBuffer* buffer,
                            std::uint32_t offsetInBytes, std::uint32_t stride) override;
    HRESULT GetStreamSource(std::uint32_t stream, gpu::VertexBuffer** buffer,
                            std::uint32_t* offsetInBytes, std::uint32_t* stride) override;
    HRESULT SetIndices(gpu::IndexBuffer* indices) override;
    HRESULT GetIndices(gpu::IndexBuffer** indices) override;
    HRESULT SetProgram(gpu::Program* program) override;
    HRESULT GetProgram(gpu::Program** program) override;

    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, std::uint32_t startVertex,
                          std::uint32_t primitiveCount) override;
    // baseVertexIndex is signed because it is added to each index and may move it down: index 10
    // with a base of -4 reads vertex 6.
    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, std::int32_t baseVertexIndex,
                                 std::uint32_t minVertexIndex, std::uint32_t numVertices,
                                 std::uint32_t startIndex, std::uint32_t primitiveCount) override;

protected:
    // Virtual hooks for the two ends of the counted lifetime, which are separate moments from
    // construction and destruction.
    void firstReferenceAdded() override;
    void lastReferenceReleased() override;

private:
    // Follows the sequence that lose() describes. After lose(2), two TestCooperativeLevel calls
    // report D3DERR_DEVICELOST, and the third and later ones report D3DERR_DEVICENOTRESET until a
    // Reset succeeds.
    enum class Cooperation { Ready, Lost, NeedsReset };
    // The values are a whole DeviceState, so a Set method can write through one reference type
    // whether or not a block is being recorded. Since that leaves unset entries looking like any
    // others, the mask has to travel with the values.
    struct StateRecording {
        StateMask mask;
        DeviceState values;
    };

    // The object behind an interface pointer when this device made it, else null.
    template <class T, class Interface> T* own(Interface* object) const;
    // Where Set calls go: the state block being recorded, or the device.
    DeviceState& target() { return recording_ ? recording_->values : state_; }
    // Null outside a recording, so callers must test it before marking a state. Like the reference
    // from target(), the pointer goes stale once recording_ is reset, so neither may be kept past
    // the end of a recording.
    StateMask* recordingMask() { return recording_ ? &recording_->mask : nullptr; }

    void makeSwapChain();
    // Direct3D 9 refuses a Reset while default-pool resources are still alive. This is a const
    // query, so asking it does not itself release anything.
    bool anythingBlocksReset() const;
    // The vertices stream 0 holds past its offset, or 0 without a usable stream 0 and layout.
    std::uint32_t streamVertexCount() const;

    // A raw pointer: destroying the device does not release it by itself, so any reference taken
    // on the system has to be given back explicitly.
    RecordingSystem* system_;
    std::uint32_t adapter_;
    // Held by value, as parameters_ is, so the caller's own struct may change or go away
    // afterwards.
    DeviceTypeConfig config_;
    os::Window* focusWindow_;
    std::uint32_t behaviorFlags_;
    D3DPRESENT_PARAMETERS parameters_;

    // The surfaces that belong to the swap chain have their own bindings, apart from the current
    // targets below. Binding another render target or depth surface therefore need not drop them.
    // Members are destroyed in reverse order, so the recording and the state go before these
    // surfaces do.
    Binding<RecordingSurface> backBuffer_;
    Binding<RecordingSurface> autoDepthStencil_;
    // One slot only, although SetRenderTarget and GetRenderTarget take an index.
    Binding<RecordingSurface> renderTarget_;
    Binding<RecordingSurface> depthStencil_;
    DeviceState state_;
    // Being engaged is itself the sign that a block is being recorded, so no separate flag can
    // disagree with it. Mask and values appear and vanish together.
    std::optional<StateRecording> recording_;

    bool inScene_ = false;
    Cooperation cooperation_ = Cooperation::Ready;
    // Unsigned, so it must be tested for zero before it is lowered: 0 minus 1 would wrap to
    // 4294967295 and keep the device lost almost without end.
    std::uint32_t lostChecksLeft_ = 0;
    bool cursorShown_ = false;
};

} // namespace gpu::recording
