/*
 * Plays a Direct3D 9 style device in memory. A call is logged, may return a planned failure, is
 * checked by the checks functions and the device's catalog entry, and only then changes state or
 * makes an object. Objects passed in go through own, objects passed out through handOut. Draws and
 * state getters read state_, while setters that a state block can record write through target()
 * and mark recordingMask(). Present, TestCooperativeLevel and Reset share cooperation_, and
 * makeSwapChain rebuilds state and surfaces at construction and in each successful Reset.
 */
#include "platform/gpu/recording/RecordingDevice.h"

#include "platform/gpu/DeviceChecks.h"
#include "platform/gpu/FormatInfo.h"
#include "platform/gpu/PrimitiveVertices.h"
#include "platform/gpu/recording/PresentParameters.h"
#include "platform/gpu/recording/ProgramCheck.h"
#include "platform/gpu/recording/RecordingStateBlock.h"
#include "platform/gpu/recording/RecordingSystem.h"

#include <algorithm>
#include <cstring>

namespace gpu::recording {

namespace detail {
// A caller needs only a forward declaration of RecordingDevice to use these four functions, not
// the full class.
void addDeviceReference(RecordingDevice& device) {
    device.addReference();
}
void releaseDeviceReference(RecordingDevice& device) {
    device.releaseReference();
}
std::shared_ptr<Recorder> recorderOf(RecordingDevice& device) {
    return device.sharedRecorder();
}
// The conversion to the base interface needs the complete class, which is why it is done here.
gpu::Device* deviceInterface(RecordingDevice& device) {
    return &device;
}
} // namespace detail

namespace {

// A GLSL source as a call argument: "12 lines", or "null".
struct GlslLines {
    // Points at the caller's text without copying it, so it must not outlive the call that logs
    // it.
    const char* source;
};

// Recorder::begin finds this overload through the namespace of its argument, so it has to stay in
// the same unnamed namespace as GlslLines.
std::string argumentText(GlslLines glsl) {
    if (!glsl.source) {
        return "null";
    }
    // Counts newline characters, so a last line without one is not counted: a text of two lines
    // with a single newline between them gives "1 lines".
    const auto lines = std::count(glsl.source, glsl.source + std::strlen(glsl.source), '\n');
    return std::to_string(lines) + " lines";
}

// Gives the caller an object with a reference (or null).
template <class T, class Interface> HRESULT handOut(T* object, Interface** out) {
    // The added reference belongs to the caller, who must release it. A null object is no failure:
    // the caller gets null and D3D_OK, which is how GetTexture reports an empty stage.
    if (object) {
        object->addReference();
    }
    *out = object;
    return D3D_OK;
}

} // namespace

// Uses the parameters as they stand, so sizes and formats must already be filled in, as Reset does
// with completePresentParameters before it stores them.
RecordingDevice::RecordingDevice(RecordingSystem& system, std::uint32_t adapter,
                                 const DeviceTypeConfig& config, os::Window* focusWindow,
                                 std::uint32_t behaviorFlags,
                                 const D3DPRESENT_PARAMETERS& parameters)
    : TrackedObject(system.sharedRecorder(), "Device"), system_(&system), adapter_(adapter),
      config_(config), focusWindow_(focusWindow), behaviorFlags_(behaviorFlags),
      parameters_(parameters) {
    // Lets RecordingBackend::loseDevices reach this device; the destructor takes the entry out
    // again.
    recorder().devices().push_back(this);
    makeSwapChain();
}

RecordingDevice::~RecordingDevice() {
    auto& devices = recorder().devices();
    // The list holds raw pointers, so an entry left behind would make loseDevices call a destroyed
    // device.
    devices.erase(std::remove(devices.begin(), devices.end(), this), devices.end());
}

// Pairs with lastReferenceReleased: the reference taken on the system here is given back there, so
// a caller may release the system before the device.
void RecordingDevice::firstReferenceAdded() {
    system_->addReference();
}
void RecordingDevice::lastReferenceReleased() {
    system_->releaseReference();
}

// Gives the recording object behind an interface pointer, or null when the pointer is null, of
// another class or made by another device. The cast comes first because device() can be asked only
// of a recording object.
template <class T, class Interface> T* RecordingDevice::own(Interface* object) const {
    auto* made = dynamic_cast<T*>(object);
    return made && &made->device() == this ? made : nullptr;
}

// Puts the device into its starting state from parameters_ alone. Objects that callers bound are
// let go, and a state block still being recorded is dropped.
void RecordingDevice::makeSwapChain() {
    const std::uint32_t width = parameters_.BackBufferWidth;
    const std::uint32_t height = parameters_.BackBufferHeight;
    // Replaces the whole state at once, so textures, buffers and the program bound before do not
    // survive a reset.
    state_ = DeviceState::defaults(width, height, parameters_.EnableAutoDepthStencil);
    recording_.reset();
    // Lets go of the current targets, which may be surfaces the caller set instead of the device's
    // own.
    renderTarget_.reset();
    depthStencil_.reset();

    D3DSURFACE_DESC desc;
    desc.Format = parameters_.BackBufferFormat;
    desc.Usage = D3DUSAGE_RENDERTARGET;
    desc.Pool = D3DPOOL_DEFAULT;
    desc.MultiSampleType = parameters_.MultiSampleType;
    desc.MultiSampleQuality = parameters_.MultiSampleQuality;
    desc.Width = width;
    desc.Height = height;
    // The caller decides on locking only for the back buffer; the automatic depth-stencil surface
    // below is made with false.
    const bool lockable = (parameters_.Flags & D3DPRESENTFLAG_LOCKABLE_BACKBUFFER) != 0;
    // The back buffer comes before the depth-stencil surface. Labels follow creation order, so
    // swapping the two would change the log texts that tests compare.
    backBuffer_.reset(new RecordingSurface(*this, desc, lockable));
    if (parameters_.EnableAutoDepthStencil) {
        // The description is reused, so size and multisampling carry over and the depth-stencil
        // surface fits the back buffer; only format and usage change.
        desc.Format = parameters_.AutoDepthStencilFormat;
        desc.Usage = D3DUSAGE_DEPTHSTENCIL;
        autoDepthStencil_.reset(new RecordingSurface(*this, desc, false));
    } else {
        // A reset that turns the automatic surface off must also drop the one made earlier.
        autoDepthStencil_.reset();
    }
    // Bound directly instead of through SetRenderTarget, so that nothing is logged and the
    // viewport stays as the defaults made it.
    renderTarget_ = backBuffer_;
    depthStencil_ = autoDepthStencil_;
}

// Asks every tracked object of the backend, those of other devices included. Each blocksReset
// therefore has to compare its own device with the one passed in, as RecordingBuffer does.
bool RecordingDevice::anythingBlocksReset() const {
    const auto& objects = recorder().objects().objects();
    return std::any_of(objects.begin(), objects.end(),
                       [&](const TrackedObject* o) { return o->blocksReset(*this); });
}

// Counts the whole vertices in stream 0 from its offset on, and gives 0 when the stream cannot be
// used. With 100 bytes, offset 4 and stride 24 the result is 96 / 24 = 4. With stride 40 it is 2,
// because the division drops the incomplete third vertex.
std::uint32_t RecordingDevice::streamVertexCount() const {
    const StreamSource& stream = state_.streams[0];
    if (!stream.buffer || stream.stride == 0) {
        return 0;
    }
    // The layout may come from SetFVF, from a declaration or from the buffer's own FVF. Without
    // any of them the bytes cannot be read as vertices.
    if (state_.fvf == 0 && !state_.declaration && stream.buffer->desc().FVF == 0) {
        return 0;
    }
    const std::uint32_t size = stream.buffer->desc().Size;
    // An offset at or past the end gives 0; without the test the unsigned subtraction would wrap
    // to a huge count.
    return stream.offset < size ? (size - stream.offset) / stream.stride : 0;
}

// Calling it again while the device is lost restarts the countdown. Of the calls below, only
// TestCooperativeLevel, Reset and Present look at cooperation_; creating and drawing go on as
// before.
void RecordingDevice::lose(std::uint32_t lostChecks) {
    cooperation_ = Cooperation::Lost;
    lostChecksLeft_ = lostChecks;
}

// --- device life -----------------------------------------------------------------

HRESULT RecordingDevice::TestCooperativeLevel() {
    auto call = begin("TestCooperativeLevel");
    if (call.injected()) {
        return call.injectedResult();
    }
    // With two lost checks the results are DEVICELOST, DEVICELOST, DEVICENOTRESET: the counter
    // goes from 2 to 1 to 0, and the third call moves the state on. From then on the answer stays
    // DEVICENOTRESET until a Reset succeeds.
    switch (cooperation_) {
    case Cooperation::Ready:
        return call.finish(D3D_OK);
    case Cooperation::Lost:
        if (lostChecksLeft_ > 0) {
            --lostChecksLeft_;
            return call.finish(D3DERR_DEVICELOST);
        }
        cooperation_ = Cooperation::NeedsReset;
        return call.finish(D3DERR_DEVICENOTRESET);
    case Cooperation::NeedsReset:
        return call.finish(D3DERR_DEVICENOTRESET);
    }
    // Reached only when cooperation_ holds none of the values handled above.
    return call.finish(E_FAIL);
}

HRESULT RecordingDevice::Reset(D3DPRESENT_PARAMETERS* parameters) {
    auto call = begin("Reset", static_cast<const D3DPRESENT_PARAMETERS*>(parameters));
    if (!parameters) {
        // Missing parameters leave the cooperation state as it was, unlike the failures further
        // down.
        return call.finish(D3DERR_INVALIDCALL);
    }
    // Once the counter is at 0 a Reset may go ahead, even if TestCooperativeLevel has not yet
    // reported DEVICENOTRESET. After loseDevices(1), one check is enough.
    if (cooperation_ == Cooperation::Lost && lostChecksLeft_ > 0) {
        return call.finish(D3DERR_DEVICELOST);
    }
    // A failed reset leaves the device waiting for one, as a real device does.
    if (call.injected()) {
        cooperation_ = Cooperation::NeedsReset;
        return call.injectedResult();
    }
    const auto& adapters = recorder().catalog().adapters;
    // The values are completed in a copy, so a failed Reset leaves the caller's structure
    // unchanged.
    D3DPRESENT_PARAMETERS completed = *parameters;
    // The range test stands before adapters[adapter_] because the catalog can be edited while the
    // device lives. Blocking objects are looked for first, so the parameters are not even
    // completed while one exists.
    HRESULT result =
        anythingBlocksReset() || adapter_ >= adapters.size()
            ? D3DERR_INVALIDCALL
            : completePresentParameters(completed, focusWindow_, adapters[adapter_], config_);
    if (FAILED(result)) {
        cooperation_ = Cooperation::NeedsReset;
        return call.finish(result);
    }
    *parameters = completed;
    // Has to be stored before makeSwapChain, which takes the new sizes and formats from here.
    parameters_ = completed;
    // A scene left open before the reset does not carry over, so the caller must begin a new one.
    inScene_ = false;
    makeSwapChain();
    cooperation_ = Cooperation::Ready;
    return call.finish(D3D_OK);
}

HRESULT RecordingDevice::Present(const os::Rect* sourceRect, const os::Rect* destRect,
                                 os::Window* overrideWindow, const void* dirtyRegion) {
    // The region is an untyped pointer, so the log tells only whether one was given.
    auto call =
        begin("Present", sourceRect, destRect, overrideWindow, dirtyRegion ? "region" : "null");
    if (call.injected()) {
        return call.injectedResult();
    }
    // A window named in the present parameters takes precedence over the focus window.
    const os::Window* window = parameters_.hDeviceWindow ? parameters_.hDeviceWindow : focusWindow_;
    // Argument and scene checks come before the lost state, so a wrong call reports INVALIDCALL
    // even on a lost device.
    if (FAILED(
            checks::present(sourceRect, destRect, overrideWindow, window, dirtyRegion, inScene_))) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    // A device waiting for its reset also reports DEVICELOST here, while TestCooperativeLevel
    // tells the two states apart. Presenting moves neither the state nor any pixels.
    return call.finish(cooperation_ == Cooperation::Ready ? D3D_OK : D3DERR_DEVICELOST);
}

// --- queries ---------------------------------------------------------------------

HRESULT RecordingDevice::GetDirect3D(gpu::System** system) {
    auto call = begin("GetDirect3D");
    // A null output is refused first, then the output is cleared, and only then does an injected
    // failure return. This order means a planned failure still leaves the caller with null instead
    // of an old pointer.
    if (!system) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    *system = nullptr;
    if (call.injected()) {
        return call.injectedResult();
    }
    // This reference is the caller's own, apart from the one the device holds on its system.
    system_->addReference();
    *system = system_;
    return call.finish(D3D_OK);
}

HRESULT RecordingDevice::GetDeviceCaps(D3DCAPS9* caps) {
    auto call = begin("GetDeviceCaps");
    // A structure output is left untouched on failure, unlike the object pointers, which are set
    // to null.
    if (call.injected()) {
        return call.injectedResult();
    }
    if (!caps) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    *caps = RecordingSystem::capsOf(adapter_, config_);
    return call.finish(D3D_OK);
}

// A windowed device reports the desktop mode the catalog has at the time of the call. A fullscreen
// one reports the back buffer's size and format with the refresh rate from its present parameters.
HRESULT RecordingDevice::GetDisplayMode(std::uint32_t swapChain, D3DDISPLAYMODE* mode) {
    auto call = begin("GetDisplayMode", swapChain);
    if (call.injected()) {
        return call.injectedResult();
    }
    const auto& adapters = recorder().catalog().adapters;
    // Swap chain 0 is the only one accepted. The adapter index is tested on each call because the
    // catalog may have become shorter since the device was made.
    if (swapChain != 0 || !mode || adapter_ >= adapters.size()) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    *mode =
        parameters_.Windowed
            ? adapters[adapter_].desktopMode
            : D3DDISPLAYMODE{parameters_.BackBufferWidth, parameters_.BackBufferHeight,
                             parameters_.FullScreen_RefreshRateInHz, parameters_.BackBufferFormat};
    return call.finish(D3D_OK);
}

std::uint32_t RecordingDevice::GetShadingLanguageVersion() {
    // The version is logged in the place of a result code, hence the cast.
    note("GetShadingLanguageVersion", static_cast<HRESULT>(config_.shadingLanguageVersion));
    return config_.shadingLanguageVersion;
}

// Not logged: a hint, not a call the device acts on.
bool RecordingDevice::PrefersGroupedDraws() {
    return false;
}

// --- cursor ----------------------------------------------------------------------

HRESULT RecordingDevice::SetCursorProperties(std::uint32_t xHotSpot, std::uint32_t yHotSpot,
                                             gpu::Surface* bitmap) {
    auto call = begin("SetCursorProperties", xHotSpot, yHotSpot, bitmap);
    if (call.injected()) {
        return call.injectedResult();
    }
    // A null bitmap fails as well, because own gives null for it. On success the bitmap is not
    // kept: the call leaves only its log entry.
    const RecordingSurface* surface = own<RecordingSurface>(bitmap);
    if (!surface || FAILED(checks::cursorProperties(xHotSpot, yHotSpot, surface->desc()))) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    return call.finish(D3D_OK);
}

void RecordingDevice::SetCursorPosition(int x, int y, std::uint32_t flags) {
    // The position is only logged; no member stores it.
    note("SetCursorPosition", D3D_OK, x, y, Hex{flags});
}

bool RecordingDevice::ShowCursor(bool show) {
    // Swaps in the new value and keeps the old one for the return value and the log.
    // ShowCursor(true) after ShowCursor(false) returns false and is logged with result 0.
    const bool was = std::exchange(cursorShown_, show);
    note("ShowCursor", was ? 1 : 0, show);
    return was;
}

// --- resources -------------------------------------------------------------------

HRESULT RecordingDevice::CreateTexture(std::uint32_t width, std::uint32_t height,
                                       std::uint32_t levels, std::uint32_t usage, D3DFORMAT format,
                                       D3DPOOL pool, gpu::Texture** texture, void** sharedHandle) {
    auto call = begin("CreateTexture", width, height, levels, Hex{usage}, format, pool);
    if (!texture) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    *texture = nullptr;
    if (call.injected()) {
        return call.injectedResult();
    }
    // The catalog is asked only about the render-target, depth-stencil, dynamic and automatic
    // mipmap bits. Any other usage bit is left to checks::texture.
    const std::uint32_t targetUsage = usage & (D3DUSAGE_RENDERTARGET | D3DUSAGE_DEPTHSTENCIL);
    // Needed when levels is 0, the request for a full mipmap chain: 256 by 64 then gets 9 levels,
    // down to 1 by 1. A zero width or height skips the computation.
    const std::uint32_t fullChain = width > 0 && height > 0 ? fullChainLevels(width, height) : 0;
    const D3DCAPS9& caps = config_.caps;
    // A maximum of 0 in the caps means no limit. With a maximum of 512, a width of 512 passes and
    // 513 is refused.
    if (FAILED(checks::texture(width, height, levels, usage, pool, sharedHandle)) ||
        (caps.MaxTextureWidth != 0 && width > caps.MaxTextureWidth) ||
        (caps.MaxTextureHeight != 0 && height > caps.MaxTextureHeight) ||
        !config_.supportsResource(D3DRTYPE_TEXTURE, format,
                                  usage &
                                      (targetUsage | D3DUSAGE_DYNAMIC | D3DUSAGE_AUTOGENMIPMAP))) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    // The texture receives the resolved level count, not the 0 the caller may have passed.
    auto* made = new RecordingTexture(*this, width, height, levels == 0 ? fullChain : levels, usage,
                                      format, pool);
    return call.finish(handOut(made, texture));
}

HRESULT RecordingDevice::CreateVertexBuffer(std::uint32_t length, std::uint32_t usage,
                                            std::uint32_t fvf, D3DPOOL pool,
                                            gpu::VertexBuffer** buffer, void** sharedHandle) {
    auto call = begin("CreateVertexBuffer", length, Hex{usage}, Hex{fvf}, pool);
    if (!buffer) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    *buffer = nullptr;
    if (call.injected()) {
        return call.injectedResult();
    }
    // The shared checks alone decide here; the catalog's resource formats are not asked, as they
    // are for textures.
    if (FAILED(checks::vertexBuffer(length, usage, fvf, pool, sharedHandle))) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    D3DVERTEXBUFFER_DESC desc;
    desc.Usage = usage;
    desc.Pool = pool;
    desc.Size = length;
    // Kept with the buffer because streamVertexCount accepts it as the vertex layout when neither
    // SetFVF nor a declaration supplies one.
    desc.FVF = fvf;
    return call.finish(handOut(new RecordingVertexBuffer(*this, desc), buffer));
}

HRESULT RecordingDevice::CreateIndexBuffer(std::uint32_t length, std::uint32_t usage,
                                           D3DFORMAT format, D3DPOOL pool,
                                           gpu::IndexBuffer** buffer, void** sharedHandle) {
    auto call = begin("CreateIndexBuffer", length, Hex{usage}, format, pool);
    if (!buffer) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    *buffer = nullptr;
    if (call.injected()) {
        return call.injectedResult();
    }
    if (FAILED(checks::indexBuffer(length, usage, format, pool, sharedHandle))) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    D3DINDEXBUFFER_DESC desc;
    // Decides the index width later: DrawIndexedPrimitive reads 2 bytes per index for
    // D3DFMT_INDEX16 and 4 for anything else.
    desc.Format = format;
    desc.Usage = usage;
    desc.Pool = pool;
    desc.Size = length;
    return call.finish(handOut(new RecordingIndexBuffer(*this, desc), buffer));
}

HRESULT RecordingDevice::CreateRenderTarget(std::uint32_t width, std::uint32_t height,
                                            D3DFORMAT format, D3DMULTISAMPLE_TYPE multiSample,
                                            std::uint32_t quality, bool lockable,
                                            gpu::Surface** surface, void** sharedHandle) {
    auto call = begin("CreateRenderTarget", width, height, format, multiSample, quality, lockable);
    if (!surface) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    *surface = nullptr;
    if (call.injected()) {
        return call.injectedResult();
    }
    // Quality counts from 0, so it must be below the number of levels: with 2 levels, 0 and 1 pass
    // and 2 fails. A level count of 0 refuses every quality, since the value is unsigned.
    if (FAILED(checks::renderTarget(width, height, multiSample, lockable, sharedHandle)) ||
        !config_.supportsResource(D3DRTYPE_SURFACE, format, D3DUSAGE_RENDERTARGET) ||
        quality >= config_.multiSampleQualityLevels(format, multiSample)) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    D3DSURFACE_DESC desc;
    desc.Format = format;
    desc.Usage = D3DUSAGE_RENDERTARGET;
    // The caller has no choice of pool here, so a render target is always a default-pool resource.
    desc.Pool = D3DPOOL_DEFAULT;
    desc.MultiSampleType = multiSample;
    desc.MultiSampleQuality = quality;
    desc.Width = width;
    desc.Height = height;
    return call.finish(handOut(new RecordingSurface(*this, desc, lockable), surface));
}

HRESULT RecordingDevice::CreateDepthStencilSurface(std::uint32_t width, std::uint32_t height,
                                                   D3DFORMAT format,
                                                   D3DMULTISAMPLE_TYPE multiSample,
                                                   std::uint32_t quality, bool discard,
                                                   gpu::Surface** surface, void** sharedHandle) {
    auto call =
        begin("CreateDepthStencilSurface", width, height, format, multiSample, quality, discard);
    if (!surface) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    *surface = nullptr;
    if (call.injected()) {
        return call.injectedResult();
    }
    // Quality follows the same rule as in CreateRenderTarget. The discard argument reaches only
    // the log.
    if (FAILED(checks::depthStencilSurface(width, height, format, sharedHandle)) ||
        !config_.supportsResource(D3DRTYPE_SURFACE, format, D3DUSAGE_DEPTHSTENCIL) ||
        quality >= config_.multiSampleQualityLevels(format, multiSample)) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    D3DSURFACE_DESC desc;
    desc.Format = format;
    desc.Usage = D3DUSAGE_DEPTHSTENCIL;
    desc.Pool = D3DPOOL_DEFAULT;
    desc.MultiSampleType = multiSample;
    desc.MultiSampleQuality = quality;
    desc.Width = width;
    desc.Height = height;
    // The false makes the surface not lockable, since the caller has no parameter to ask for it.
    return call.finish(handOut(new RecordingSurface(*this, desc, false), surface));
}

HRESULT RecordingDevice::CreateOffscreenPlainSurface(std::uint32_t width, std::uint32_t height,
                                                     D3DFORMAT format, D3DPOOL pool,
                                                     gpu::Surface** surface, void** sharedHandle) {
    auto call = begin("CreateOffscreenPlainSurface", width, height, format, pool);
    if (!surface) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    *surface = nullptr;
    if (call.injected()) {
        return call.injectedResult();
    }
    if (FAILED(checks::offscreenPlainSurface(width, height, format, pool, sharedHandle))) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    // Usage and multisampling keep what D3DSURFACE_DESC starts with. The surface is always made
    // lockable, so a caller can read what GetRenderTargetData copied into it.
    D3DSURFACE_DESC desc;
    desc.Format = format;
    desc.Pool = pool;
    desc.Width = width;
    desc.Height = height;
    return call.finish(handOut(new RecordingSurface(*this, desc, true), surface));
}

HRESULT RecordingDevice::GetRenderTargetData(gpu::Surface* renderTarget,
                                             gpu::Surface* destSurface) {
    auto call = begin("GetRenderTargetData", renderTarget, destSurface);
    if (call.injected()) {
        return call.injectedResult();
    }
    RecordingSurface* source = own<RecordingSurface>(renderTarget);
    RecordingSurface* target = own<RecordingSurface>(destSurface);
    // Null and foreign surfaces are sorted out before their descriptions are read. A locked target
    // is refused because the copy replaces bytes to which the caller holds a pointer.
    if (!source || !target || FAILED(checks::renderTargetData(source->desc(), target->desc())) ||
        target->pixels().locked()) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    // Copies the whole store in one piece without looking at rows, so it relies on the check above
    // having matched the two descriptions.
    target->pixels().bytes() = source->pixels().bytes();
    return call.finish(D3D_OK);
}

HRESULT RecordingDevice::CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements,
                                                 gpu::VertexDeclaration** declaration) {
    auto call = begin("CreateVertexDeclaration", elements);
    if (!declaration) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    *declaration = nullptr;
    if (call.injected()) {
        return call.injectedResult();
    }
    int length = 0;
    // The check also delivers the length, so the elements are not read here before it has accepted
    // them.
    if (FAILED(checks::vertexDeclaration(elements, length))) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    // The length leaves out the end marker, and the + 1 copies it too: two elements with their
    // marker give length 2 and three stored entries.
    auto* made = new RecordingVertexDeclaration(*this, {elements, elements + length + 1});
    return call.finish(handOut(made, declaration));
}

HRESULT RecordingDevice::CreateProgram(const char* vertexGlsl, const char* fragmentGlsl,
                                       gpu::Program** program, std::string* log) {
    auto call = begin("CreateProgram", GlslLines{vertexGlsl}, GlslLines{fragmentGlsl});
    // Cleared before any return, so text from an earlier call cannot be taken for the outcome of
    // this one. An injected failure thus leaves the log empty.
    if (log) {
        log->clear();
    }
    if (!program || !vertexGlsl || !fragmentGlsl) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    *program = nullptr;
    if (call.injected()) {
        return call.injectedResult();
    }
    // Refused sources give E_FAIL with the log filled, while null arguments give INVALIDCALL, so a
    // caller can tell a compile error from a wrong call.
    const ProgramCheck check = ProgramCheck::of(vertexGlsl, fragmentGlsl, config_);
    if (!check.compiles) {
        if (log) {
            *log = check.log;
        }
        return call.finish(E_FAIL);
    }
    return call.finish(handOut(new RecordingProgram(*this, vertexGlsl, fragmentGlsl), program));
}

// --- swap chain and targets --------------------------------------------------------

HRESULT RecordingDevice::GetBackBuffer(std::uint32_t swapChain, std::uint32_t backBuffer,
                                       D3DBACKBUFFER_TYPE type, gpu::Surface** surface) {
    auto call = begin("GetBackBuffer", swapChain, backBuffer, type);
    if (!surface) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    *surface = nullptr;
    if (call.injected()) {
        return call.injectedResult();
    }
    if (FAILED(checks::backBuffer(swapChain, backBuffer, type))) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    // Repeated calls hand out the same surface with one more reference each time, until a
    // successful Reset replaces it.
    return call.finish(handOut(backBuffer_.get(), surface));
}

HRESULT RecordingDevice::SetRenderTarget(std::uint32_t index, gpu::Surface* surface) {
    auto call = begin("SetRenderTarget", index, surface);
    if (call.injected()) {
        return call.injectedResult();
    }
    RecordingSurface* target = own<RecordingSurface>(surface);
    // Null is refused together with foreign surfaces, so this call cannot unbind the render
    // target, whereas SetDepthStencilSurface accepts null.
    if (FAILED(checks::renderTargetIndex(index)) || !target ||
        (target->desc().Usage & D3DUSAGE_RENDERTARGET) == 0) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    renderTarget_.reset(target);
    const std::uint32_t width = target->desc().Width;
    const std::uint32_t height = target->desc().Height;
    // A new target sets viewport and scissor to its full size, so a 256 by 128 surface gives a
    // viewport from 0, 0 with that size and depth 0 to 1. This goes straight to state_, so a state
    // block being recorded does not pick it up.
    state_.viewport = {0, 0, width, height, 0.0f, 1.0f};
    state_.scissorRect = {0, 0, static_cast<int>(width), static_cast<int>(height)};
    return call.finish(D3D_OK);
}

HRESULT RecordingDevice::GetRenderTarget(std::uint32_t index, gpu::Surface** surface) {
    auto call = begin("GetRenderTarget", index);
    if (!surface) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    *surface = nullptr;
    if (call.injected()) {
        return call.injectedResult();
    }
    if (FAILED(checks::renderTargetIndex(index))) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    // A valid index with nothing bound is told apart from a bad index by its own code.
    if (!renderTarget_) {
        return call.finish(D3DERR_NOTFOUND);
    }
    return call.finish(handOut(renderTarget_.get(), surface));
}

HRESULT RecordingDevice::SetDepthStencilSurface(gpu::Surface* surface) {
    auto call = begin("SetDepthStencilSurface", surface);
    if (call.injected()) {
        return call.injectedResult();
    }
    RecordingSurface* depth = own<RecordingSurface>(surface);
    // Null is allowed and unbinds the surface. Anything else must come from this device and have
    // depth-stencil usage.
    if (surface && (!depth || (depth->desc().Usage & D3DUSAGE_DEPTHSTENCIL) == 0)) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    depthStencil_.reset(depth);
    return call.finish(D3D_OK);
}

HRESULT RecordingDevice::GetDepthStencilSurface(gpu::Surface** surface) {
    auto call = begin("GetDepthStencilSurface");
    if (!surface) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    *surface = nullptr;
    if (call.injected()) {
        return call.injectedResult();
    }
    // Having no surface bound is an error here, while GetTexture and GetIndices answer an empty
    // binding with D3D_OK and null.
    if (!depthStencil_) {
        return call.finish(D3DERR_NOTFOUND);
    }
    return call.finish(handOut(depthStencil_.get(), surface));
}

// --- frame -------------------------------------------------------------------------

HRESULT RecordingDevice::BeginScene() {
    auto call = begin("BeginScene");
    if (call.injected()) {
        return call.injectedResult();
    }
    // Scenes do not nest: a second BeginScene is refused and the first scene stays open.
    if (inScene_) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    inScene_ = true;
    return call.finish(D3D_OK);
}

HRESULT RecordingDevice::EndScene() {
    auto call = begin("EndScene");
    if (call.injected()) {
        return call.injectedResult();
    }
    if (!inScene_) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    // The draw calls and Present pass this flag to their checks, so it has to change only when the
    // call succeeds.
    inScene_ = false;
    return call.finish(D3D_OK);
}

HRESULT RecordingDevice::Clear(std::uint32_t count, const D3DRECT* rects, std::uint32_t flags,
                               D3DCOLOR color, float z, std::uint32_t stencil) {
    auto call = begin("Clear", count, RectList{rects, count}, Hex{flags}, Hex{color}, z, stencil);
    if (call.injected()) {
        return call.injectedResult();
    }
    // Without a depth-stencil surface the check gets D3DFMT_UNKNOWN, so it can judge the depth and
    // stencil flags by what is really bound.
    if (FAILED(checks::clear(count, rects, flags,
                             depthStencil_ ? depthStencil_->desc().Format : D3DFMT_UNKNOWN))) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    // Only the colour is carried out on pixels; the depth and stencil values go no further than
    // the log.
    if ((flags & D3DCLEAR_TARGET) != 0 && renderTarget_) {
        const D3DVIEWPORT9& v = state_.viewport;
        const os::Rect view{static_cast<int>(v.X), static_cast<int>(v.Y),
                            static_cast<int>(v.X + v.Width), static_cast<int>(v.Y + v.Height)};
        // No rectangles means the whole viewport, not the whole surface.
        if (count == 0) {
            renderTarget_->pixels().fill(view, color);
        }
        // Each rectangle is cut to the viewport. With a viewport from 0, 0 to 100, 100, a
        // rectangle from 50, 50 to 150, 80 fills 50, 50 to 100, 80. One that starts at x 120 gets
        // left 120 and right 100, and goes to fill in that form.
        for (std::uint32_t i = 0; i < count; ++i) {
            renderTarget_->pixels().fill(
                {std::max(view.left, rects[i].x1), std::max(view.top, rects[i].y1),
                 std::min(view.right, rects[i].x2), std::min(view.bottom, rects[i].y2)},
                color);
        }
    }
    return call.finish(D3D_OK);
}

HRESULT RecordingDevice::SetViewport(const D3DVIEWPORT9* viewport) {
    auto call = begin("SetViewport", viewport);
    if (call.injected()) {
        return call.injectedResult();
    }
    // The limits are those of the bound render target, which may be smaller than the back buffer.
    // The check also has to refuse null, because the viewport is read right after it.
    if (!renderTarget_ || FAILED(checks::viewport(viewport, renderTarget_->desc().Width,
                                                  renderTarget_->desc().Height))) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    target().viewport = *viewport;
    // A mask exists only for a state block being recorded. The flag tells that block that it holds
    // a viewport.
    if (StateMask* mask = recordingMask()) {
        mask->viewport = true;
    }
    return call.finish(D3D_OK);
}

HRESULT RecordingDevice::GetViewport(D3DVIEWPORT9* viewport) {
    auto call = begin("GetViewport");
    if (call.injected()) {
        return call.injectedResult();
    }
    // Answers from state_, so values stored in an unfinished state block do not show here.
    if (!viewport) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    *viewport = state_.viewport;
    return call.finish(D3D_OK);
}

HRESULT RecordingDevice::SetScissorRect(const os::Rect* rect) {
    auto call = begin("SetScissorRect", rect);
    if (call.injected()) {
        return call.injectedResult();
    }
    // The check sees the rectangle alone, so the scissor is not measured against the render target
    // as the viewport is.
    if (FAILED(checks::scissorRect(rect))) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    target().scissorRect = *rect;
    if (StateMask* mask = recordingMask()) {
        mask->scissorRect = true;
    }
    return call.finish(D3D_OK);
}

HRESULT RecordingDevice::GetScissorRect(os::Rect* rect) {
    auto call = begin("GetScissorRect");
    if (call.injected()) {
        return call.injectedResult();
    }
    if (!rect) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    *rect = state_.scissorRect;
    return call.finish(D3D_OK);
}

// --- states ------------------------------------------------------------------------

HRESULT RecordingDevice::SetRenderState(D3DRENDERSTATETYPE state, std::uint32_t value) {
    auto call = begin("SetRenderState", state, value);
    if (call.injected()) {
        return call.injectedResult();
    }
    // Guards the array access below: a state number that passes is used directly as an index into
    // the values and the mask.
    if (FAILED(checks::renderState(state))) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    target().renderStates[state] = value;
    if (StateMask* mask = recordingMask()) {
        mask->renderStates.set(state);
    }
    return call.finish(D3D_OK);
}

HRESULT RecordingDevice::GetRenderState(D3DRENDERSTATETYPE state, std::uint32_t* value) {
    auto call = begin("GetRenderState", state);
    if (call.injected()) {
        return call.injectedResult();
    }
    // The state number is tested before the array is read, and a missing output gives the same
    // code as a bad state.
    if (FAILED(checks::renderState(state)) || !value) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    *value = state_.renderStates[state];
    return call.finish(D3D_OK);
}

HRESULT RecordingDevice::SetTextureStageState(std::uint32_t stage, D3DTEXTURESTAGESTATETYPE type,
                                              std::uint32_t value) {
    auto call = begin("SetTextureStageState", stage, type, value);
    if (call.injected()) {
        return call.injectedResult();
    }
    // Stage and type are both used as array indices below, so neither may be used before this
    // check.
    if (FAILED(checks::textureStageState(stage, type))) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    target().stageStates[stage][type] = value;
    if (StateMask* mask = recordingMask()) {
        // Marks one type of one stage, so a recorded block holds just the pairs that were set and
        // leaves the rest of the stage alone.
        mask->stageStates[stage].set(type);
    }
    return call.finish(D3D_OK);
}

HRESULT RecordingDevice::GetTextureStageState(std::uint32_t stage, D3DTEXTURESTAGESTATETYPE type,
                                              std::uint32_t* value) {
    auto call = begin("GetTextureStageState", stage, type);
    if (call.injected()) {
        return call.injectedResult();
    }
    if (FAILED(checks::textureStageState(stage, type)) || !value) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    *value = state_.stageStates[stage][type];
    return call.finish(D3D_OK);
}

HRESULT RecordingDevice::SetSamplerState(std::uint32_t sampler, D3DSAMPLERSTATETYPE type,
                                         std::uint32_t value) {
    auto call = begin("SetSamplerState", sampler, type, value);
    if (call.injected()) {
        return call.injectedResult();
    }
    // Samplers have a check and an array of their own, so the range of texture stages does not
    // apply to them.
    if (FAILED(checks::samplerState(sampler, type))) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    target().samplerStates[sampler][type] = value;
    if (StateMask* mask = recordingMask()) {
        // As with stage states, the mark is kept per sampler and type.
        mask->samplerStates[sampler].set(type);
    }
    return call.finish(D3D_OK);
}

HRESULT RecordingDevice::GetSamplerState(std::uint32_t sampler, D3DSAMPLERSTATETYPE type,
                                         std::uint32_t* value) {
    auto call = begin("GetSamplerState", sampler, type);
    if (call.injected()) {
        return call.injectedResult();
    }
    if (FAILED(checks::samplerState(sampler, type)) || !value) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    *value = state_.samplerStates[sampler][type];
    return call.finish(D3D_OK);
}

HRESULT RecordingDevice::SetTexture(std::uint32_t stage, gpu::Texture* texture) {
    auto call = begin("SetTexture", stage, texture);
    if (call.injected()) {
        return call.injectedResult();
    }
    RecordingTexture* made = own<RecordingTexture>(texture);
    // Null empties the stage. A texture of another device also becomes null in own, so the
    // original pointer is tested as well; otherwise a wrong texture would quietly unbind the
    // stage.
    if (FAILED(checks::textureStage(stage)) || (texture && !made)) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    target().textures[stage].reset(made);
    if (StateMask* mask = recordingMask()) {
        mask->textures.set(stage);
    }
    return call.finish(D3D_OK);
}

HRESULT RecordingDevice::GetTexture(std::uint32_t stage, gpu::Texture** texture) {
    auto call = begin("GetTexture", stage);
    if (!texture) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    *texture = nullptr;
    if (call.injected()) {
        return call.injectedResult();
    }
    // The stage number must pass before it is used to read the array, even though an empty stage
    // is a valid answer.
    if (FAILED(checks::textureStage(stage))) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    return call.finish(handOut(state_.textures[stage].get(), texture));
}

// --- state blocks ------------------------------------------------------------------

HRESULT RecordingDevice::CreateStateBlock(D3DSTATEBLOCKTYPE type, gpu::StateBlock** block) {
    auto call = begin("CreateStateBlock", type);
    if (!block) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    *block = nullptr;
    if (call.injected()) {
        return call.injectedResult();
    }
    // The check is told whether a block is being recorded, because that bears on whether another
    // may be made.
    if (FAILED(checks::createStateBlock(type, recording_.has_value()))) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    // Takes a snapshot: the mask names the states that the type covers, and copyHeld takes those
    // from state_. Values outside the mask stay as DeviceState starts them and have meaning only
    // together with the mask.
    const StateMask mask = StateMask::of(type);
    DeviceState values;
    values.copyHeld(mask, state_);
    return call.finish(handOut(new RecordingStateBlock(*this, mask, values), block));
}

HRESULT RecordingDevice::BeginStateBlock() {
    auto call = begin("BeginStateBlock");
    if (call.injected()) {
        return call.injectedResult();
    }
    // Recordings do not nest. A second call is refused and the first recording keeps what it has
    // gathered.
    if (recording_) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    // Starts with a new mask and new values, so nothing from an earlier recording can enter this
    // block.
    recording_.emplace();
    return call.finish(D3D_OK);
}

HRESULT RecordingDevice::EndStateBlock(gpu::StateBlock** block) {
    auto call = begin("EndStateBlock");
    if (!block) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    *block = nullptr;
    // An injected failure returns with the recording still open, so the caller can call
    // EndStateBlock again.
    if (call.injected()) {
        return call.injectedResult();
    }
    if (!recording_) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    // The block is built before recording_ is cleared, since mask and values live inside it.
    auto* made = new RecordingStateBlock(*this, recording_->mask, recording_->values);
    recording_.reset();
    return call.finish(handOut(made, block));
}

// --- vertices and drawing ----------------------------------------------------------

HRESULT RecordingDevice::SetFVF(std::uint32_t fvf) {
    auto call = begin("SetFVF", Hex{fvf});
    if (call.injected()) {
        return call.injectedResult();
    }
    if (FAILED(checks::fvf(fvf))) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    // FVF and declaration exclude each other, so setting one clears the other. A single mask flag
    // covers both, which makes a recorded block hold the layout as a pair.
    target().fvf = fvf;
    target().declaration.reset();
    if (StateMask* mask = recordingMask()) {
        mask->vertexFormat = true;
    }
    return call.finish(D3D_OK);
}

HRESULT RecordingDevice::GetFVF(std::uint32_t* fvf) {
    auto call = begin("GetFVF");
    if (call.injected()) {
        return call.injectedResult();
    }
    // The value is 0 while a declaration is in use, because SetVertexDeclaration clears the FVF.
    if (!fvf) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    *fvf = state_.fvf;
    return call.finish(D3D_OK);
}

HRESULT RecordingDevice::SetVertexDeclaration(gpu::VertexDeclaration* declaration) {
    auto call = begin("SetVertexDeclaration", declaration);
    if (call.injected()) {
        return call.injectedResult();
    }
    RecordingVertexDeclaration* made = own<RecordingVertexDeclaration>(declaration);
    if (declaration && !made) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    // Null is accepted and leaves neither declaration nor FVF. A draw can then succeed only if the
    // buffer in stream 0 carries an FVF of its own.
    target().declaration.reset(made);
    target().fvf = 0;
    if (StateMask* mask = recordingMask()) {
        mask->vertexFormat = true;
    }
    return call.finish(D3D_OK);
}

HRESULT RecordingDevice::GetVertexDeclaration(gpu::VertexDeclaration** declaration) {
    auto call = begin("GetVertexDeclaration");
    if (!declaration) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    *declaration = nullptr;
    if (call.injected()) {
        return call.injectedResult();
    }
    // Gives null with D3D_OK after SetFVF, which drops the declaration.
    return call.finish(handOut(state_.declaration.get(), declaration));
}

HRESULT RecordingDevice::SetStreamSource(std::uint32_t stream, gpu::VertexBuffer* buffer,
                                         std::uint32_t offsetInBytes, std::uint32_t stride) {
    auto call = begin("SetStreamSource", stream, buffer, offsetInBytes, stride);
    if (call.injected()) {
        return call.injectedResult();
    }
    RecordingVertexBuffer* made = own<RecordingVertexBuffer>(buffer);
    if (FAILED(checks::stream(stream)) || (buffer && !made)) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    // Offset and stride are stored without a look at the buffer. Stride 0 or an offset past the
    // end shows only at a draw, when streamVertexCount gives 0.
    StreamSource& source = target().streams[stream];
    source.buffer.reset(made);
    source.offset = offsetInBytes;
    source.stride = stride;
    if (StateMask* mask = recordingMask()) {
        // One mark stands for buffer, offset and stride together, so a recorded block holds the
        // three as one setting.
        mask->streams.set(stream);
    }
    return call.finish(D3D_OK);
}

HRESULT RecordingDevice::GetStreamSource(std::uint32_t stream, gpu::VertexBuffer** buffer,
                                         std::uint32_t* offsetInBytes, std::uint32_t* stride) {
    auto call = begin("GetStreamSource", stream);
    // All three outputs are required. On a later failure the buffer is null, while offset and
    // stride keep what the caller had in them.
    if (!buffer || !offsetInBytes || !stride) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    *buffer = nullptr;
    if (call.injected()) {
        return call.injectedResult();
    }
    if (FAILED(checks::stream(stream))) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    // With no buffer bound the call still succeeds and reports the stored offset and stride beside
    // a null buffer.
    const StreamSource& source = state_.streams[stream];
    *offsetInBytes = source.offset;
    *stride = source.stride;
    return call.finish(handOut(source.buffer.get(), buffer));
}

HRESULT RecordingDevice::SetIndices(gpu::IndexBuffer* indices) {
    auto call = begin("SetIndices", indices);
    if (call.injected()) {
        return call.injectedResult();
    }
    RecordingIndexBuffer* made = own<RecordingIndexBuffer>(indices);
    if (indices && !made) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    // Format and size of the buffer are not looked at until DrawIndexedPrimitive uses them.
    target().indices.reset(made);
    if (StateMask* mask = recordingMask()) {
        mask->indices = true;
    }
    return call.finish(D3D_OK);
}

HRESULT RecordingDevice::GetIndices(gpu::IndexBuffer** indices) {
    auto call = begin("GetIndices");
    if (!indices) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    *indices = nullptr;
    if (call.injected()) {
        return call.injectedResult();
    }
    return call.finish(handOut(state_.indices.get(), indices));
}

HRESULT RecordingDevice::SetProgram(gpu::Program* program) {
    auto call = begin("SetProgram", program);
    if (call.injected()) {
        return call.injectedResult();
    }
    RecordingProgram* made = own<RecordingProgram>(program);
    if (program && !made) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    // Null is accepted and leaves no program. The draw calls below do not ask for one, so drawing
    // without a program can succeed.
    target().program.reset(made);
    if (StateMask* mask = recordingMask()) {
        mask->program = true;
    }
    return call.finish(D3D_OK);
}

HRESULT RecordingDevice::GetProgram(gpu::Program** program) {
    auto call = begin("GetProgram");
    if (!program) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    *program = nullptr;
    if (call.injected()) {
        return call.injectedResult();
    }
    return call.finish(handOut(state_.program.get(), program));
}

HRESULT RecordingDevice::DrawPrimitive(D3DPRIMITIVETYPE type, std::uint32_t startVertex,
                                       std::uint32_t primitiveCount) {
    auto call = begin("DrawPrimitive", type, startVertex, primitiveCount);
    if (call.injected()) {
        return call.injectedResult();
    }
    if (FAILED(checks::draw(type, inScene_))) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    // Turns primitives into the vertices they need: two triangles take 6 as a list and 4 as a
    // strip.
    const std::uint64_t vertices = primitiveVertices(type, primitiveCount);
    // The 64-bit sum cannot wrap for a large start vertex. With 6 vertices in the stream, a draw
    // of 6 from vertex 0 passes and one from vertex 1 fails, since 7 is more than 6. A draw of no
    // vertices succeeds without a stream or layout.
    if (vertices > 0 && startVertex + vertices > streamVertexCount()) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    // Success means that the arguments and bindings fit together; no pixels of the render target
    // change.
    return call.finish(D3D_OK);
}

HRESULT RecordingDevice::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, std::int32_t baseVertexIndex,
                                              std::uint32_t minVertexIndex,
                                              std::uint32_t numVertices, std::uint32_t startIndex,
                                              std::uint32_t primitiveCount) {
    auto call = begin("DrawIndexedPrimitive", type, baseVertexIndex, minVertexIndex, numVertices,
                      startIndex, primitiveCount);
    if (call.injected()) {
        return call.injectedResult();
    }
    RecordingIndexBuffer* buffer = state_.indices.get();
    // Without an index buffer both size values passed below are 0. The check has to refuse that
    // case, because buffer is dereferenced further down.
    const std::uint32_t indexSize = !buffer ? 0 : buffer->desc().Format == D3DFMT_INDEX16 ? 2 : 4;
    if (FAILED(checks::drawIndexed(type, inScene_, indexSize, buffer ? buffer->desc().Size : 0,
                                   baseVertexIndex, minVertexIndex, startIndex, primitiveCount))) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    const std::uint64_t indexCount = primitiveVertices(type, primitiveCount);
    // An empty draw ends here, so it needs neither a vertex stream nor a layout.
    if (indexCount == 0) {
        return call.finish(D3D_OK);
    }
    // Signed 64-bit arithmetic allows a negative base: base -4, lowest index 4 and 6 vertices end
    // at 6, which fits a stream of 6. With 32-bit unsigned numbers the negative base would turn
    // into a huge one.
    const std::int64_t available = streamVertexCount();
    if (baseVertexIndex + static_cast<std::int64_t>(minVertexIndex) + numVertices > available) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    // Every index must name a vertex of the range the caller declared.
    const std::byte* data = buffer->store().bytes().data();
    // Reading stays inside the store only because drawIndexed was given the buffer size, the start
    // and the primitive count beforehand. The counter has 64 bits, so the end of the range cannot
    // wrap.
    for (std::uint64_t i = startIndex; i < startIndex + indexCount; ++i) {
        std::uint32_t index = 0;
        if (indexSize == 2) {
            std::uint16_t value;
            // The store holds plain bytes, and copying them out avoids any demand on alignment or
            // type.
            std::memcpy(&value, data + i * 2, 2);
            index = value;
        } else {
            std::memcpy(&index, data + i * 4, 4);
        }
        // Indices are compared before the base is added, as the declared range is too. With lowest
        // index 4 and 6 vertices, 4 to 9 pass while 3 and 10 fail. The cast keeps the upper limit
        // from wrapping near the 32-bit maximum.
        if (index < minVertexIndex ||
            index >= static_cast<std::uint64_t>(minVertexIndex) + numVertices) {
            return call.finish(D3DERR_INVALIDCALL);
        }
    }
    return call.finish(D3D_OK);
}

} // namespace gpu::recording
