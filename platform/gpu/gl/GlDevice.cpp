/*
 * Translates the device interface's state, resource and draw calls into OpenGL. Setters check
 * their input and store it in state_, or in the block being recorded, and set dirty bits where a
 * later draw could not notice the change itself; prepareDraw then brings framebuffer, vertex
 * input, states, samplers, textures and program into GL just before a draw. Objects made here hold
 * a reference to the device, while the swap chain surfaces belong to it. create must run
 * initialize, replaceSwapChain and resetState in that order, and GL work needs the context that
 * makeCurrent ensures.
 */
#include "platform/gpu/gl/GlDevice.h"

#include "platform/gpu/DeviceChecks.h"
#include "platform/gpu/FormatInfo.h"
#include "platform/gpu/PrimitiveVertices.h"
#include "platform/gpu/gl/ContextSwitches.h"
#include "platform/gpu/gl/DeviceCursor.h"
#include "platform/gpu/gl/FixedFunctionProgram.h"
#include "platform/gpu/gl/GlEnums.h"
#include "platform/gpu/gl/GlFormat.h"
#include "platform/gpu/gl/GlIndexBuffer.h"
#include "platform/gpu/gl/GlProgram.h"
#include "platform/gpu/gl/GlStateBlock.h"
#include "platform/gpu/gl/GlSurface.h"
#include "platform/gpu/gl/GlSystem.h"
#include "platform/gpu/gl/GlTexture.h"
#include "platform/gpu/gl/GlVertexBuffer.h"
#include "platform/gpu/gl/GlVertexDeclaration.h"
#include "platform/os/GlSurface.h"
#include "platform/os/Window.h"

#include <algorithm>
#include <new>
#include <utility>

namespace gpu::gl {

void retainDevice(GlDevice& device, bool blocksReset) {
    device.AddRef();
    // Counted apart from the references, as Reset looks at these objects alone.
    if (blocksReset)
        device.countResetBlockers(+1);
}

void releaseDevice(GlDevice& device, bool blocksReset) {
    // The count drops before Release, which may delete the device.
    if (blocksReset)
        device.countResetBlockers(-1);
    device.Release();
}

HRESULT handOutDevice(GlDevice& device, Device** out) {
    if (!out)
        return D3DERR_INVALIDCALL;
    // The caller gets a reference of its own and must release it.
    device.AddRef();
    *out = &device;
    return D3D_OK;
}

namespace {

// Objects given to a device must be its own (and of this backend).
template <class Concrete, class Interface>
bool own(GlDevice& device, Interface* object, Concrete*& out) {
    out = nullptr;
    // Null passes with out null, so a caller that needs an object must test for null itself. An
    // object of another class or another device fails.
    if (!object)
        return true;
    out = dynamic_cast<Concrete*>(object);
    return out && &out->device() == &device;
}

template <class T> HRESULT handOut(T* object, T** out) {
    if (!out)
        return D3DERR_INVALIDCALL;
    // An empty slot is handed out as null with success; an object gains a reference for the caller
    // before its pointer is given away.
    if (object)
        object->AddRef();
    *out = object;
    return D3D_OK;
}

// Every object the device makes is made here: `make` returns it with one reference. An
// allocation failure leaves *out null and gives E_OUTOFMEMORY.
template <class T, class Make> HRESULT allocate(T** out, Make make) {
    *out = nullptr;
    // The factory may also return null without throwing, which still counts as success here;
    // CreateProgram relies on this to tell a failed build from lack of memory.
    try {
        *out = make();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return D3D_OK;
}

// Makes an object holding GL storage in the device's context: as allocate, and
// D3DERR_OUTOFVIDEOMEMORY (the object released again) when GL ran out of memory making it.
template <class Interface, class Make>
HRESULT makeObject(GlDevice& device, Interface** out, Make make) {
    *out = nullptr;
    // The constructors that make runs may issue GL calls, so the context has to be current before
    // it is called.
    if (!device.makeCurrent())
        return D3DERR_DRIVERINTERNALERROR;
    const HRESULT made = allocate(out, make);
    if (FAILED(made))
        return made;
    // GL reports a failed allocation through its error flag, not through the call itself, so the
    // flag is read once the object exists.
    if (glGetError() == GL_OUT_OF_MEMORY) {
        // The caller's pointer is nulled before the object goes, so no dangling pointer is left
        // behind.
        std::exchange(*out, nullptr)->Release();
        return D3DERR_OUTOFVIDEOMEMORY;
    }
    return D3D_OK;
}

// Rectangles that do not meet give a width or height of zero or less, which Clear tests before it
// uses the result: the spans 0..10 and 20..30 give left 20 and right 10.
os::Rect intersect(const os::Rect& a, const os::Rect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

// The context of a window must meet what the system's probe context met.
bool usableContext() {
    // Versions are 10 x major + minor. Clip control is part of OpenGL 4.5, so an older context
    // must offer it as an extension.
    return epoxy_is_desktop_gl() && epoxy_gl_version() >= 33 &&
           (epoxy_gl_version() >= 45 || epoxy_has_gl_extension("GL_ARB_clip_control"));
}

// Completes and checks present parameters against the system and window.
HRESULT completeParameters(const GlSystem& system, const os::Window& window,
                           D3DPRESENT_PARAMETERS& p) {
    // p may already be partly filled in when a later check fails, so both callers pass a copy and
    // keep the application's structure untouched.
    if (FAILED(checks::presentParameters(p)))
        return D3DERR_INVALIDCALL;
    if (p.Windowed) {
        // A windowed device takes missing sizes from the client area, with a floor of 1 so that an
        // empty window still gets a usable buffer: a client area of 0 x 480 gives a back buffer of
        // 1 x 480.
        const os::Rect client = window.clientRect();
        if (p.BackBufferWidth == 0)
            p.BackBufferWidth = static_cast<std::uint32_t>(std::max(client.width(), 1));
        if (p.BackBufferHeight == 0)
            p.BackBufferHeight = static_cast<std::uint32_t>(std::max(client.height(), 1));
        if (p.BackBufferFormat == D3DFMT_UNKNOWN)
            p.BackBufferFormat = D3DFMT_X8R8G8B8;
    } else {
        // Full screen fills nothing in: size and refresh rate must name a mode the system has, and
        // the interval must be one of those listed.
        if (!system.hasMode(p.BackBufferWidth, p.BackBufferHeight, p.FullScreen_RefreshRateInHz))
            return D3DERR_INVALIDCALL;
        switch (p.PresentationInterval) {
        case D3DPRESENT_INTERVAL_DEFAULT:
        case D3DPRESENT_INTERVAL_ONE:
        case D3DPRESENT_INTERVAL_TWO:
        case D3DPRESENT_INTERVAL_THREE:
        case D3DPRESENT_INTERVAL_FOUR:
        case D3DPRESENT_INTERVAL_IMMEDIATE:
            break;
        default:
            return D3DERR_INVALIDCALL;
        }
    }
    const AdapterInfo& adapter = system.adapter();
    if (p.BackBufferWidth > adapter.maxTextureSize || p.BackBufferHeight > adapter.maxTextureSize)
        return D3DERR_INVALIDCALL;
    // CheckDeviceType is not const, hence the cast. It gets the format completed above, so a
    // windowed D3DFMT_UNKNOWN has become D3DFMT_X8R8G8B8 by now.
    if (const_cast<GlSystem&>(system).CheckDeviceType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8,
                                                      p.BackBufferFormat, p.Windowed) != D3D_OK)
        return D3DERR_INVALIDCALL;
    // A sample count of 0 means that the type and quality cannot be provided, which is an error
    // once multisampling was asked for.
    if (p.MultiSampleType != D3DMULTISAMPLE_NONE &&
        system.samples(p.MultiSampleType, p.MultiSampleQuality) == 0)
        return D3DERR_INVALIDCALL;
    if (p.EnableAutoDepthStencil && !adapter.depthStencilFormats.count(p.AutoDepthStencilFormat))
        return D3DERR_INVALIDCALL;
    // A count of 0 stands for one back buffer, and the application sees the completed number.
    p.BackBufferCount = std::max(p.BackBufferCount, 1u);
    return D3D_OK;
}

} // namespace

// --- creation and destruction --------------------------------------------------------------

HRESULT GlDevice::create(GlSystem& system, os::Window& window, std::uint32_t behaviorFlags,
                         D3DPRESENT_PARAMETERS& parameters, Device** device) {
    const std::uint32_t processing =
        behaviorFlags & (D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_HARDWARE_VERTEXPROCESSING |
                         D3DCREATE_MIXED_VERTEXPROCESSING);
    // Exactly one of the three processing flags must be set; two together match none of the
    // comparisons.
    if (processing != D3DCREATE_SOFTWARE_VERTEXPROCESSING &&
        processing != D3DCREATE_HARDWARE_VERTEXPROCESSING &&
        processing != D3DCREATE_MIXED_VERTEXPROCESSING)
        return D3DERR_INVALIDCALL;
    if ((behaviorFlags & D3DCREATE_PUREDEVICE) && processing != D3DCREATE_HARDWARE_VERTEXPROCESSING)
        return D3DERR_INVALIDCALL;
    os::GlSurface* surface = window.glSurface();
    // The context is made current and tested before the device exists, because initialize issues
    // GL calls straight away.
    if (!surface || !surface->makeCurrent() || !usableContext())
        return D3DERR_NOTAVAILABLE;
    // Work goes on in a copy, and the application's structure is written at the very end, once the
    // steps that can fail are done.
    D3DPRESENT_PARAMETERS completed = parameters;
    const HRESULT valid = completeParameters(system, window, completed);
    if (FAILED(valid))
        return valid;
    GlDevice* created = nullptr;
    const HRESULT made =
        allocate(&created, [&] { return new GlDevice(system, window, *surface, behaviorFlags); });
    if (FAILED(made))
        return made;
    if (!created->initialize()) {
        // The device was not handed out yet, so this Release is what destroys it.
        created->Release();
        return D3DERR_NOTAVAILABLE;
    }
    const HRESULT swapChain = created->replaceSwapChain(completed);
    if (FAILED(swapChain)) {
        created->Release();
        return swapChain;
    }
    // Needs the back buffer, whose size the default states take and which becomes the render
    // target.
    created->resetState();
    parameters = completed;
    *device = created;
    return D3D_OK;
}

GlDevice::GlDevice(GlSystem& system, os::Window& window, os::GlSurface& surface,
                   std::uint32_t behaviorFlags)
    : system_(system), window_(window), surface_(surface), behaviorFlags_(behaviorFlags) {
    // Held until the destructor, so the system outlives the device.
    system_.AddRef();
}

bool GlDevice::initialize() {
    // Old errors are drained first, so that the test at the end sees those raised by this set-up.
    while (glGetError() != GL_NO_ERROR) {
    }
    // Window coordinates with the first row at the top and clip depth 0..1: every
    // target then holds its top row first and projection matrices need no change.
    glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
    // Front faces are those that run clockwise on screen (clip control keeps the on-screen
    // winding), so culling and two-sided stencil follow the device's rule.
    glFrontFace(GL_CW);
    // Rows in client memory are taken as tightly packed; with GL's default alignment of 4, a row
    // of 3 bytes would be read as 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGenVertexArrays(1, &vertexArray_);
    // The core profile draws nothing without a vertex array. This one stays bound between draws,
    // and the attribute pointers set later are stored in it.
    cache_.bindVertexArray(vertexArray_);
    // This is the value a disabled colour attribute reads, so vertices without a colour come out
    // opaque white. It belongs to the context, not to the vertex array.
    glVertexAttrib4f(ATTRIBUTE_COLOR0, 1.0f, 1.0f, 1.0f, 1.0f);
    // Three framebuffers have separate tasks: one for drawing, one as the source of copies, one as
    // the target of a multisample resolve. Keeping the draw framebuffer apart lets its attachments
    // stay in place across Present.
    glGenFramebuffers(1, &drawFramebuffer_);
    glGenFramebuffers(1, &readFramebuffer_);
    glGenFramebuffers(1, &resolveFramebuffer_);
    glGenSamplers(GlStateCache::UNITS, samplers_.data());
    // Each unit keeps a sampler object of its own, so applySamplers changes parameters and has no
    // need to bind. Present puts the one on unit 0 back after the cursor.
    for (int unit = 0; unit < GlStateCache::UNITS; ++unit)
        cache_.bindSampler(unit, samplers_[unit]);
    fixedFunction_ = std::make_unique<FixedFunctionProgram>();
    cursor_ = std::make_unique<DeviceCursor>(cache_);
    return fixedFunction_->valid() && glGetError() == GL_NO_ERROR;
}

GlDevice::~GlDevice() {
    // GL names are deleted in the current context, so the device's own must be current before
    // anything is freed.
    makeCurrent();
    // Bindings and surfaces go first, while the framebuffers, the cache and the system they may
    // still use exist.
    dropDeviceState();
    cursor_.reset();
    fixedFunction_.reset();
    glDeleteSamplers(GlStateCache::UNITS, samplers_.data());
    glDeleteFramebuffers(1, &drawFramebuffer_);
    glDeleteFramebuffers(1, &readFramebuffer_);
    glDeleteFramebuffers(1, &resolveFramebuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
    // Deleting a bound framebuffer makes GL fall back to 0; the cache is brought to the same
    // state.
    cache_.bindDrawFramebuffer(0);
    cache_.bindReadFramebuffer(0);
    system_.Release();
}

std::uint32_t GlDevice::AddRef() {
    return ++references_;
}

std::uint32_t GlDevice::Release() {
    // A surplus Release is ignored; the unsigned count would otherwise wrap round.
    if (references_ == 0)
        return 0;
    const std::uint32_t left = --references_;
    if (left == 0)
        delete this;
    return left;
}

bool GlDevice::makeCurrent() {
    // Within a scene nothing but this layer switches contexts on the drawing thread, so one
    // check at the scene's first call serves every uniform and draw until a switch is counted.
    if (currentChecked_ && checkedSwitches_ == ContextSwitches::count())
        return true;
    if (!surface_.isCurrent()) {
        // Counted before the attempt, so that other devices on this thread check again even when
        // the switch fails.
        ContextSwitches::note();
        if (!surface_.makeCurrent())
            return false;
    }
    // The short cut holds within a scene alone; outside one, each call asks the window system. The
    // count is read after the switch above was noted, so that switch does not undo the check: when
    // the count goes from 5 to 6 here, 6 is remembered, and a later 7 brings a new check.
    currentChecked_ = inScene_;
    checkedSwitches_ = ContextSwitches::count();
    return true;
}

const AdapterInfo& GlDevice::adapter() const {
    return system_.adapter();
}

HRESULT GlDevice::replaceSwapChain(const D3DPRESENT_PARAMETERS& p) {
    const std::uint32_t samples = system_.samples(p.MultiSampleType, p.MultiSampleQuality);
    const bool lockable = (p.Flags & D3DPRESENTFLAG_LOCKABLE_BACKBUFFER) != 0;
    // Makes one surface the size of the back buffer. The raw pointer goes into the unique_ptr even
    // on failure, when it is null.
    auto buffer = [&](std::unique_ptr<GlSurface>& made, GlSurface::Kind kind, D3DFORMAT format,
                      D3DMULTISAMPLE_TYPE multiSample, std::uint32_t quality,
                      std::uint32_t bufferSamples, bool bufferLockable) {
        GlSurface* surface = nullptr;
        const HRESULT result = allocate(&surface, [&] {
            return new GlSurface(*this, GlSurface::SwapChainBuffer{}, kind, p.BackBufferWidth,
                                 p.BackBufferHeight, format, multiSample, quality, bufferSamples,
                                 bufferLockable);
        });
        made.reset(surface);
        return result;
    };
    std::unique_ptr<GlSurface> back;
    std::unique_ptr<GlSurface> resolve;
    std::unique_ptr<GlSurface> depth;
    HRESULT result = buffer(back, GlSurface::Kind::Color, p.BackBufferFormat, p.MultiSampleType,
                            p.MultiSampleQuality, samples, lockable);
    // GL cannot scale or flip a multisampled image while copying it, so Present first resolves
    // into this single-sampled surface. With a sample count of 0 none is needed.
    if (SUCCEEDED(result) && samples > 0)
        result = buffer(resolve, GlSurface::Kind::Color, p.BackBufferFormat, D3DMULTISAMPLE_NONE, 0,
                        0, false);
    if (SUCCEEDED(result) && p.EnableAutoDepthStencil)
        result = buffer(depth, GlSurface::Kind::DepthStencil, p.AutoDepthStencilFormat,
                        p.MultiSampleType, p.MultiSampleQuality, samples, false);
    // Until here the old swap chain is untouched, so a failure leaves the device as it was, and
    // the unique_ptrs free whatever new surfaces were made.
    if (FAILED(result))
        return result;
    // Ends a recording, clears the bindings and deletes the old surfaces, so the members below
    // hold nothing when they are set.
    dropDeviceState();
    // Ownership passes from the unique_ptrs to plain members, which dropDeviceState deletes.
    backBuffer_ = back.release();
    resolveBuffer_ = resolve.release();
    autoDepth_ = depth.release();
    parameters_ = p;
    surface_.setSwapInterval(swapInterval(p.PresentationInterval));
    return D3D_OK;
}

void GlDevice::dropDeviceState() {
    if (recording_) {
        // The member is cleared first, so nothing reached from Release finds a recording still
        // open.
        GlStateBlock* block = recording_;
        recording_ = nullptr;
        block->Release();
    }
    // The bindings to the surfaces end before the deletes below. Unbinding does not destroy a
    // surface the device owns, so those deletes are what frees it.
    state_.clearBindings();
    assignBinding(renderTarget_, static_cast<GlSurface*>(nullptr));
    assignBinding(depthStencil_, static_cast<GlSurface*>(nullptr));
    delete backBuffer_;
    delete resolveBuffer_;
    delete autoDepth_;
    backBuffer_ = resolveBuffer_ = autoDepth_ = nullptr;
}

D3DVIEWPORT9 GlDevice::fullViewport(const GlSurface& target) const {
    return {0, 0, target.width(), target.height(), 0.0f, 1.0f};
}

void GlDevice::resetState() {
    state_.setDefaults(backBuffer_->width(), backBuffer_->height(), autoDepth_ != nullptr);
    // setDefaults has zeroed the FVF, so its decoded layout goes as well.
    fvfLayout_.clear();
    assignBinding(renderTarget_, backBuffer_);
    assignBinding(depthStencil_, autoDepth_);
    inScene_ = false;
    currentChecked_ = false;
    // GL still holds the state from before, so all of it is marked to be sent again at the next
    // draw, sampler parameters included.
    dirty_ = DIRTY_ALL;
    dirtySamplers_ = 0xFFFFu;
}

void GlDevice::forgetBuffer(GLuint buffer) {
    // A deleted buffer leaves the vertex array, and its name can come back for a new one.
    if (makeCurrent())
        cache_.forgetBuffer(buffer);
    // Marked even when the names still match: a new buffer may get the old name, and comparing
    // names in vertexInputCurrent would then miss the change.
    dirty_ |= DIRTY_VERTEX_INPUT;
}

void GlDevice::forgetSurface(const GlSurface& surface) {
    // applyFramebuffer compares addresses, and a new surface may be allocated where this one was;
    // without the reset its attachment would be skipped.
    if (attachedColor_ == &surface)
        attachedColor_ = nullptr;
    if (attachedDepth_ == &surface)
        attachedDepth_ = nullptr;
}

void GlDevice::readSurface(GlSurface& surface, void* memory) {
    const GlFormat* format = glFormat(surface.format());
    cache_.bindReadFramebuffer(readFramebuffer_);
    surface.attach(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0);
    // Writes rows top first and tightly packed, since targets are rendered with an upper-left
    // origin and the pack alignment is 1. memory must hold height rows of width pixels in the
    // surface's format.
    glReadPixels(0, 0, static_cast<GLsizei>(surface.width()),
                 static_cast<GLsizei>(surface.height()), format->format, format->type, memory);
    // The read framebuffer is shared with Present, so nothing stays attached once the pixels are
    // out.
    glFramebufferRenderbuffer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, 0);
}

// --- device life ------------------------------------------------------------------------------

HRESULT GlDevice::TestCooperativeLevel() {
    return D3D_OK;
}

HRESULT GlDevice::Reset(D3DPRESENT_PARAMETERS* parameters) {
    if (!parameters)
        return D3DERR_INVALIDCALL;
    // Checks come before any change: with bad parameters, or while callers hold objects that block
    // a Reset, the device keeps its swap chain and states.
    D3DPRESENT_PARAMETERS completed = *parameters;
    const HRESULT valid = completeParameters(system_, window_, completed);
    if (FAILED(valid))
        return valid;
    if (resetBlockers_ > 0)
        return D3DERR_INVALIDCALL;
    if (!makeCurrent())
        return D3DERR_DRIVERINTERNALERROR;
    // Surfaces are replaced first and states second, as the default states take their size from
    // the new back buffer. Objects that do not block a Reset may still be held by callers, but
    // they are no longer bound afterwards.
    const HRESULT swapChain = replaceSwapChain(completed);
    if (FAILED(swapChain))
        return swapChain;
    resetState();
    *parameters = completed;
    return D3D_OK;
}

HRESULT GlDevice::Present(const os::Rect* sourceRect, const os::Rect* destRect,
                          os::Window* overrideWindow, const void* dirtyRegion) {
    if (FAILED(
            checks::present(sourceRect, destRect, overrideWindow, &window_, dirtyRegion, inScene_)))
        return D3DERR_INVALIDCALL;
    if (!makeCurrent())
        return D3DERR_DRIVERINTERNALERROR;
    const GLint width = static_cast<GLint>(backBuffer_->width());
    const GLint height = static_cast<GLint>(backBuffer_->height());
    // Blits obey the scissor test, and the cursor draw sets neither scissor nor colour mask, so
    // leftovers from the last draw would cut the picture or drop colour channels of the cursor.
    cache_.scissorTest(false);
    cache_.colorMask(0xF);
    const GlSurface* source = backBuffer_;
    // A multisampled back buffer is resolved at equal size first; the copy to the window below
    // then reads the single-sampled result.
    if (resolveBuffer_) {
        cache_.bindReadFramebuffer(readFramebuffer_);
        backBuffer_->attach(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0);
        cache_.bindDrawFramebuffer(resolveFramebuffer_);
        resolveBuffer_->attach(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        source = resolveBuffer_;
    }
    cache_.bindReadFramebuffer(readFramebuffer_);
    source->attach(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0);
    cache_.bindDrawFramebuffer(surface_.defaultFramebuffer());
    // The window may have another size than the back buffer. Swapping the destination's rows flips
    // the picture: for a window 600 high, source row 0 goes to the edge at 600, its top. Equal
    // sizes copy pixel for pixel, others are filtered.
    const GLint windowWidth = surface_.pixelWidth();
    const GLint windowHeight = surface_.pixelHeight();
    // The window's framebuffer keeps its bottom row first: copy upside down.
    glBlitFramebuffer(0, 0, width, height, 0, windowHeight, windowWidth, 0, GL_COLOR_BUFFER_BIT,
                      width == windowWidth && height == windowHeight ? GL_NEAREST : GL_LINEAR);
    glFramebufferRenderbuffer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, 0);
    cursor_->draw(*fixedFunction_, windowWidth, windowHeight);
    // The cursor may have bound its own vertex array and taken the sampler off unit 0. prepareDraw
    // binds neither, so they are put back here.
    cache_.bindVertexArray(vertexArray_);
    cache_.bindSampler(0, samplers_[0]);
    // The steps above changed scissor, colour mask, viewport, blend, depth and cull state without
    // regard to the device's own values, so the next draw has to send those again.
    dirty_ |= DIRTY_RENDER_STATES | DIRTY_VIEWPORT;
    return surface_.swapBuffers() ? D3D_OK : D3DERR_DRIVERINTERNALERROR;
}

// --- queries ----------------------------------------------------------------------------------

HRESULT GlDevice::GetDirect3D(System** system) {
    if (!system)
        return D3DERR_INVALIDCALL;
    system_.AddRef();
    *system = &system_;
    return D3D_OK;
}

HRESULT GlDevice::GetDeviceCaps(D3DCAPS9* caps) {
    if (!caps)
        return D3DERR_INVALIDCALL;
    *caps = system_.caps();
    return D3D_OK;
}

HRESULT GlDevice::GetDisplayMode(std::uint32_t swapChain, D3DDISPLAYMODE* mode) {
    if (swapChain != 0 || !mode)
        return D3DERR_INVALIDCALL;
    // In a window the adapter's current mode counts; in full screen the device's own parameters
    // describe the mode.
    if (parameters_.Windowed)
        return system_.GetAdapterDisplayMode(0, mode);
    *mode = {parameters_.BackBufferWidth, parameters_.BackBufferHeight,
             parameters_.FullScreen_RefreshRateInHz, D3DFMT_X8R8G8B8};
    return D3D_OK;
}

std::uint32_t GlDevice::GetShadingLanguageVersion() {
    return adapter().glslVersion;
}

bool GlDevice::PrefersGroupedDraws() {
    return true;
}

// --- cursor -----------------------------------------------------------------------------------

HRESULT GlDevice::SetCursorProperties(std::uint32_t xHotSpot, std::uint32_t yHotSpot,
                                      Surface* cursorBitmap) {
    GlSurface* surface = nullptr;
    D3DSURFACE_DESC desc;
    // own accepts null, so the bitmap is tested separately. The image is read from main memory,
    // hence a Kind::Memory surface.
    if (!cursorBitmap || !own(*this, cursorBitmap, surface) ||
        surface->kind() != GlSurface::Kind::Memory || FAILED(surface->GetDesc(&desc)) ||
        FAILED(checks::cursorProperties(xHotSpot, yHotSpot, desc)))
        return D3DERR_INVALIDCALL;
    if (!makeCurrent())
        return D3DERR_DRIVERINTERNALERROR;
    // The pixels are copied into a texture, so later changes to the bitmap do not reach the cursor
    // until this is called again.
    cursor_->setImage(surface->memory().data(), static_cast<int>(surface->width()),
                      static_cast<int>(surface->height()), static_cast<int>(xHotSpot),
                      static_cast<int>(yHotSpot));
    return D3D_OK;
}

void GlDevice::SetCursorPosition(int x, int y, std::uint32_t) {
    // The flags argument is ignored, and the new position shows at the next Present.
    cursor_->moveTo(x, y);
}

bool GlDevice::ShowCursor(bool show) {
    return cursor_->show(show);
}

// --- resources --------------------------------------------------------------------------------

HRESULT GlDevice::CreateTexture(std::uint32_t width, std::uint32_t height, std::uint32_t levels,
                                std::uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                                Texture** texture, void** sharedHandle) {
    if (!texture)
        return D3DERR_INVALIDCALL;
    *texture = nullptr;
    if (FAILED(checks::texture(width, height, levels, usage, pool, sharedHandle)))
        return D3DERR_INVALIDCALL;
    // GL textures here hold colour only.
    const GlFormat* gl = glFormat(format);
    const std::uint32_t maxSize = adapter().maxTextureSize;
    // Depth formats are refused along with unknown ones, and a render target format must be among
    // those the adapter's framebuffers accept.
    if (width > maxSize || height > maxSize || !gl || gl->depth ||
        (usage & D3DUSAGE_DEPTHSTENCIL) ||
        ((usage & D3DUSAGE_RENDERTARGET) && !adapter().renderTargetFormats.count(format)))
        return D3DERR_INVALIDCALL;
    // A count of 0 asks for the full mipmap chain; the texture itself gets the resolved number.
    if (levels == 0)
        levels = fullChainLevels(width, height);
    return makeObject(*this, texture, [&] {
        return new GlTexture(*this, width, height, levels, usage, format, pool);
    });
}

HRESULT GlDevice::CreateVertexBuffer(std::uint32_t length, std::uint32_t usage, std::uint32_t fvf,
                                     D3DPOOL pool, VertexBuffer** buffer, void** sharedHandle) {
    if (!buffer)
        return D3DERR_INVALIDCALL;
    *buffer = nullptr;
    // The decoded layout is thrown away: decoding here serves to refuse an FVF that has no layout.
    // The buffer gets the FVF itself.
    std::vector<D3DVERTEXELEMENT9> layout;
    if (FAILED(checks::vertexBuffer(length, usage, fvf, pool, sharedHandle)) ||
        (fvf != 0 && !declarationFromFvf(fvf, layout)))
        return D3DERR_INVALIDCALL;
    return makeObject(*this, buffer,
                      [&] { return new GlVertexBuffer(*this, length, usage, fvf, pool); });
}

HRESULT GlDevice::CreateIndexBuffer(std::uint32_t length, std::uint32_t usage, D3DFORMAT format,
                                    D3DPOOL pool, IndexBuffer** buffer, void** sharedHandle) {
    if (!buffer)
        return D3DERR_INVALIDCALL;
    *buffer = nullptr;
    if (FAILED(checks::indexBuffer(length, usage, format, pool, sharedHandle)))
        return D3DERR_INVALIDCALL;
    return makeObject(*this, buffer,
                      [&] { return new GlIndexBuffer(*this, length, usage, format, pool); });
}

HRESULT GlDevice::CreateRenderTarget(std::uint32_t width, std::uint32_t height, D3DFORMAT format,
                                     D3DMULTISAMPLE_TYPE multiSample, std::uint32_t quality,
                                     bool lockable, Surface** surface, void** sharedHandle) {
    if (!surface)
        return D3DERR_INVALIDCALL;
    *surface = nullptr;
    // Computed up front and judged below: 0 samples is accepted for D3DMULTISAMPLE_NONE and is a
    // refusal for any other type.
    const std::uint32_t samples = system_.samples(multiSample, quality);
    const std::uint32_t maxSize = adapter().maxTextureSize;
    if (FAILED(checks::renderTarget(width, height, multiSample, lockable, sharedHandle)) ||
        width > maxSize || height > maxSize || !adapter().renderTargetFormats.count(format) ||
        (multiSample != D3DMULTISAMPLE_NONE && samples == 0))
        return D3DERR_INVALIDCALL;
    return makeObject(*this, surface, [&] {
        return new GlSurface(*this, GlSurface::Kind::Color, width, height, format, multiSample,
                             quality, samples, lockable, D3DPOOL_DEFAULT);
    });
}

HRESULT GlDevice::CreateDepthStencilSurface(std::uint32_t width, std::uint32_t height,
                                            D3DFORMAT format, D3DMULTISAMPLE_TYPE multiSample,
                                            std::uint32_t quality, bool, Surface** surface,
                                            void** sharedHandle) {
    if (!surface)
        return D3DERR_INVALIDCALL;
    *surface = nullptr;
    const std::uint32_t samples = system_.samples(multiSample, quality);
    const std::uint32_t maxSize = adapter().maxTextureSize;
    if (FAILED(checks::depthStencilSurface(width, height, format, sharedHandle)) ||
        width > maxSize || height > maxSize || !adapter().depthStencilFormats.count(format) ||
        (multiSample != D3DMULTISAMPLE_NONE && samples == 0))
        return D3DERR_INVALIDCALL;
    // The unnamed bool argument has no effect, and the surface is made as not lockable.
    return makeObject(*this, surface, [&] {
        return new GlSurface(*this, GlSurface::Kind::DepthStencil, width, height, format,
                             multiSample, quality, samples, false, D3DPOOL_DEFAULT);
    });
}

HRESULT GlDevice::CreateOffscreenPlainSurface(std::uint32_t width, std::uint32_t height,
                                              D3DFORMAT format, D3DPOOL pool, Surface** surface,
                                              void** sharedHandle) {
    if (!surface)
        return D3DERR_INVALIDCALL;
    *surface = nullptr;
    if (FAILED(checks::offscreenPlainSurface(width, height, format, pool, sharedHandle)))
        return D3DERR_INVALIDCALL;
    // Uses allocate and not makeObject, so this path does not ask for the context to be current.
    return allocate(surface, [&] {
        return new GlSurface(*this, GlSurface::Kind::Memory, width, height, format,
                             D3DMULTISAMPLE_NONE, 0, 0, true, pool);
    });
}

HRESULT GlDevice::GetRenderTargetData(Surface* renderTarget, Surface* destSurface) {
    GlSurface* source = nullptr;
    GlSurface* target = nullptr;
    if (!renderTarget || !destSurface || !own(*this, renderTarget, source) ||
        !own(*this, destSurface, target))
        return D3DERR_INVALIDCALL;
    D3DSURFACE_DESC from;
    D3DSURFACE_DESC to;
    // glReadPixels cannot read a multisampled framebuffer, so such targets are refused. The copy
    // lands in main memory, hence a Kind::Memory destination.
    if (!source->isColorTarget() || source->samples() > 0 ||
        target->kind() != GlSurface::Kind::Memory || FAILED(source->GetDesc(&from)) ||
        FAILED(target->GetDesc(&to)) || FAILED(checks::renderTargetData(from, to)))
        return D3DERR_INVALIDCALL;
    if (!makeCurrent())
        return D3DERR_DRIVERINTERNALERROR;
    readSurface(*source, target->memory().data());
    return D3D_OK;
}

HRESULT GlDevice::CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements,
                                          VertexDeclaration** declaration) {
    if (!declaration)
        return D3DERR_INVALIDCALL;
    *declaration = nullptr;
    int length = 0;
    if (FAILED(checks::vertexDeclaration(elements, length)))
        return D3DERR_INVALIDCALL;
    // The copy takes length + 1 elements so that the end marker stays in the vector;
    // applyVertexInput stops its walk there.
    return allocate(declaration, [&] {
        return new GlVertexDeclaration(
            *this, std::vector<D3DVERTEXELEMENT9>(elements, elements + length + 1));
    });
}

HRESULT GlDevice::CreateProgram(const char* vertexGlsl, const char* fragmentGlsl, Program** program,
                                std::string* log) {
    if (!program)
        return D3DERR_INVALIDCALL;
    *program = nullptr;
    if (!vertexGlsl || !fragmentGlsl)
        return D3DERR_INVALIDCALL;
    if (!makeCurrent())
        return D3DERR_DRIVERINTERNALERROR;
    std::string messages;
    GlProgram* made = nullptr;
    // A null result without an exception is told apart from running out of memory and becomes
    // E_FAIL below.
    const HRESULT result = allocate(
        &made, [&] { return GlProgram::create(*this, vertexGlsl, fragmentGlsl, messages); });
    // The messages are passed on before the result is looked at, so the caller gets them for a
    // failed build too.
    if (log)
        *log = messages;
    if (FAILED(result))
        return result;
    if (!made)
        return E_FAIL;
    *program = made;
    return D3D_OK;
}

// --- swap chain and targets -------------------------------------------------------------------

HRESULT GlDevice::GetBackBuffer(std::uint32_t swapChain, std::uint32_t backBuffer,
                                D3DBACKBUFFER_TYPE type, Surface** surface) {
    if (!surface)
        return D3DERR_INVALIDCALL;
    *surface = nullptr;
    if (FAILED(checks::backBuffer(swapChain, backBuffer, type)))
        return D3DERR_INVALIDCALL;
    // The template argument lets the pointer convert from GlSurface* to Surface*; deduction would
    // find two different types for T.
    return handOut<Surface>(backBuffer_, surface);
}

HRESULT GlDevice::SetRenderTarget(std::uint32_t index, Surface* renderTarget) {
    GlSurface* target = nullptr;
    if (FAILED(checks::renderTargetIndex(index)) || !renderTarget ||
        !own(*this, renderTarget, target) || !target->isColorTarget())
        return D3DERR_INVALIDCALL;
    assignBinding(renderTarget_, target);
    // A new target resets viewport and scissor rectangle to its full size, so a caller that wants
    // others must set them after this call. Neither goes into a state block being recorded.
    state_.viewport = fullViewport(*target);
    state_.scissorRect = {0, 0, static_cast<int>(target->width()),
                          static_cast<int>(target->height())};
    dirty_ |= DIRTY_FRAMEBUFFER | DIRTY_VIEWPORT | DIRTY_RENDER_STATES;
    return D3D_OK;
}

HRESULT GlDevice::GetRenderTarget(std::uint32_t index, Surface** renderTarget) {
    if (!renderTarget)
        return D3DERR_INVALIDCALL;
    *renderTarget = nullptr;
    if (FAILED(checks::renderTargetIndex(index)))
        return D3DERR_INVALIDCALL;
    if (!renderTarget_)
        return D3DERR_NOTFOUND;
    return handOut<Surface>(renderTarget_, renderTarget);
}

HRESULT GlDevice::SetDepthStencilSurface(Surface* depthStencil) {
    GlSurface* surface = nullptr;
    // Null is allowed and takes the depth buffer away; applyRenderStates then turns the depth and
    // stencil tests off.
    if (!own(*this, depthStencil, surface) ||
        (surface && surface->kind() != GlSurface::Kind::DepthStencil))
        return D3DERR_INVALIDCALL;
    assignBinding(depthStencil_, surface);
    // Depth test, stencil test and the scale of the depth bias depend on the surface, so the
    // render states are sent again.
    dirty_ |= DIRTY_FRAMEBUFFER | DIRTY_RENDER_STATES;
    return D3D_OK;
}

HRESULT GlDevice::GetDepthStencilSurface(Surface** depthStencil) {
    if (!depthStencil)
        return D3DERR_INVALIDCALL;
    *depthStencil = nullptr;
    if (!depthStencil_)
        return D3DERR_NOTFOUND;
    return handOut<Surface>(depthStencil_, depthStencil);
}

// --- frame ------------------------------------------------------------------------------------

HRESULT GlDevice::BeginScene() {
    if (inScene_)
        return D3DERR_INVALIDCALL;
    inScene_ = true;
    // A check from outside the scene does not count; the scene's first GL call asks once more.
    currentChecked_ = false;
    return D3D_OK;
}

HRESULT GlDevice::EndScene() {
    if (!inScene_)
        return D3DERR_INVALIDCALL;
    inScene_ = false;
    currentChecked_ = false;
    return D3D_OK;
}

HRESULT GlDevice::Clear(std::uint32_t count, const D3DRECT* rects, std::uint32_t flags,
                        D3DCOLOR color, float z, std::uint32_t stencil) {
    // Passes the depth format, or D3DFMT_UNKNOWN without a depth surface, so that clearing depth
    // or stencil can be judged against what is bound.
    if (FAILED(checks::clear(count, rects, flags,
                             depthStencil_ ? depthStencil_->format() : D3DFMT_UNKNOWN)))
        return D3DERR_INVALIDCALL;
    if (!makeCurrent())
        return D3DERR_DRIVERINTERNALERROR;
    if (!applyFramebuffer())
        return D3DERR_INVALIDCALL;
    GLbitfield mask = 0;
    if (flags & D3DCLEAR_TARGET) {
        mask |= GL_COLOR_BUFFER_BIT;
        // glClear obeys the write masks, so each buffer to be cleared gets its mask opened; the
        // render states are marked dirty below to bring the device's masks back.
        cache_.colorMask(0xF);
        // The colour word is ARGB: 0xFF804000 clears to red 128 / 255, green 64 / 255, blue 0 and
        // alpha 1.
        glClearColor(static_cast<float>((color >> 16) & 0xFF) / 255.0f,
                     static_cast<float>((color >> 8) & 0xFF) / 255.0f,
                     static_cast<float>(color & 0xFF) / 255.0f,
                     static_cast<float>(color >> 24) / 255.0f);
    }
    if (flags & D3DCLEAR_ZBUFFER) {
        mask |= GL_DEPTH_BUFFER_BIT;
        cache_.depthMask(true);
        glClearDepth(std::clamp(z, 0.0f, 1.0f));
    }
    if (flags & D3DCLEAR_STENCIL) {
        mask |= GL_STENCIL_BUFFER_BIT;
        cache_.stencilWriteMask(0xFF);
        glClearStencil(static_cast<GLint>(stencil & 0xFF));
    }
    dirty_ |= DIRTY_RENDER_STATES;
    if (mask == 0)
        return D3D_OK;
    // glClear ignores the viewport but obeys the scissor rectangle, so the area is worked out here
    // and set as the scissor.
    const D3DVIEWPORT9& vp = state_.viewport;
    os::Rect area{static_cast<int>(vp.X), static_cast<int>(vp.Y), static_cast<int>(vp.X + vp.Width),
                  static_cast<int>(vp.Y + vp.Height)};
    if (state_.renderStates[D3DRS_SCISSORTESTENABLE])
        area = intersect(area, state_.scissorRect);
    auto clearArea = [&](const os::Rect& part) {
        // An empty overlap is skipped; GL rejects a negative scissor size.
        if (part.width() <= 0 || part.height() <= 0)
            return;
        cache_.scissorTest(true);
        cache_.scissor(part.left, part.top, part.width(), part.height());
        glClear(mask);
    };
    if (count == 0)
        clearArea(area);
    // Each rectangle is cut to that area: with a viewport of 640 x 480 at 0,0, the rectangle from
    // 600,400 to 700,500 clears 40 x 80 pixels at 600,400.
    for (std::uint32_t i = 0; i < count; ++i)
        clearArea(intersect(area, {rects[i].x1, rects[i].y1, rects[i].x2, rects[i].y2}));
    return D3D_OK;
}

HRESULT GlDevice::SetViewport(const D3DVIEWPORT9* viewport) {
    // The limits come from the render target, which resetState sets to the back buffer and
    // SetRenderTarget does not let become null.
    if (FAILED(checks::viewport(viewport, renderTarget_->width(), renderTarget_->height())))
        return D3DERR_INVALIDCALL;
    // While a block is recorded, the value goes into it and the device's state stays as it was.
    // The other setters with this branch work in the same way.
    if (recording_) {
        recording_->recordViewport(*viewport);
        return D3D_OK;
    }
    state_.viewport = *viewport;
    dirty_ |= DIRTY_VIEWPORT;
    return D3D_OK;
}

HRESULT GlDevice::GetViewport(D3DVIEWPORT9* viewport) {
    if (!viewport)
        return D3DERR_INVALIDCALL;
    *viewport = state_.viewport;
    return D3D_OK;
}

HRESULT GlDevice::SetScissorRect(const os::Rect* rect) {
    if (FAILED(checks::scissorRect(rect)))
        return D3DERR_INVALIDCALL;
    if (recording_) {
        recording_->recordScissor(*rect);
        return D3D_OK;
    }
    state_.scissorRect = *rect;
    // applyRenderStates sends the scissor rectangle, so its bit covers this one.
    dirty_ |= DIRTY_RENDER_STATES;
    return D3D_OK;
}

HRESULT GlDevice::GetScissorRect(os::Rect* rect) {
    if (!rect)
        return D3DERR_INVALIDCALL;
    *rect = state_.scissorRect;
    return D3D_OK;
}

// --- states -----------------------------------------------------------------------------------

HRESULT GlDevice::SetRenderState(D3DRENDERSTATETYPE state, std::uint32_t value) {
    if (FAILED(checks::renderState(state)))
        return D3DERR_INVALIDCALL;
    if (recording_) {
        recording_->recordRenderState(state, value);
        return D3D_OK;
    }
    // An unchanged value leaves the dirty bit alone and can save a full pass of applyRenderStates
    // at the next draw.
    if (state_.renderStates[state] != value) {
        state_.renderStates[state] = value;
        dirty_ |= DIRTY_RENDER_STATES;
    }
    return D3D_OK;
}

HRESULT GlDevice::GetRenderState(D3DRENDERSTATETYPE state, std::uint32_t* value) {
    if (FAILED(checks::renderState(state)) || !value)
        return D3DERR_INVALIDCALL;
    *value = state_.renderStates[state];
    return D3D_OK;
}

HRESULT GlDevice::SetTextureStageState(std::uint32_t stage, D3DTEXTURESTAGESTATETYPE type,
                                       std::uint32_t value) {
    if (FAILED(checks::textureStageState(stage, type)))
        return D3DERR_INVALIDCALL;
    // No dirty bit is needed: the fixed-function program reads the stage states at each draw that
    // uses it and compares them with what it sent last.
    if (recording_)
        recording_->recordStageState(stage, type, value);
    else
        state_.stageStates[stage][type] = value;
    return D3D_OK;
}

HRESULT GlDevice::GetTextureStageState(std::uint32_t stage, D3DTEXTURESTAGESTATETYPE type,
                                       std::uint32_t* value) {
    if (FAILED(checks::textureStageState(stage, type)) || !value)
        return D3DERR_INVALIDCALL;
    *value = state_.stageStates[stage][type];
    return D3D_OK;
}

HRESULT GlDevice::SetSamplerState(std::uint32_t sampler, D3DSAMPLERSTATETYPE type,
                                  std::uint32_t value) {
    if (FAILED(checks::samplerState(sampler, type)))
        return D3DERR_INVALIDCALL;
    if (recording_) {
        recording_->recordSamplerState(sampler, type, value);
        return D3D_OK;
    }
    if (state_.samplerStates[sampler][type] != value) {
        state_.samplerStates[sampler][type] = value;
        // One bit per sampler lets applySamplers touch the changed ones alone: sampler 3 sets bit
        // value 8.
        dirtySamplers_ |= 1u << sampler;
    }
    return D3D_OK;
}

HRESULT GlDevice::GetSamplerState(std::uint32_t sampler, D3DSAMPLERSTATETYPE type,
                                  std::uint32_t* value) {
    if (FAILED(checks::samplerState(sampler, type)) || !value)
        return D3DERR_INVALIDCALL;
    *value = state_.samplerStates[sampler][type];
    return D3D_OK;
}

HRESULT GlDevice::SetTexture(std::uint32_t stage, Texture* texture) {
    GlTexture* gl = nullptr;
    // Null unbinds the stage. A texture must belong to this device and be drawable.
    if (FAILED(checks::textureStage(stage)) || !own(*this, texture, gl) || (gl && !gl->drawable()))
        return D3DERR_INVALIDCALL;
    // applyTextures goes through the stages at every draw, so no dirty bit is set.
    if (recording_)
        recording_->recordTexture(stage, gl);
    else
        state_.setTexture(stage, gl);
    return D3D_OK;
}

HRESULT GlDevice::GetTexture(std::uint32_t stage, Texture** texture) {
    if (FAILED(checks::textureStage(stage)))
        return D3DERR_INVALIDCALL;
    return handOut<Texture>(state_.textures[stage], texture);
}

// --- state blocks -----------------------------------------------------------------------------

HRESULT GlDevice::CreateStateBlock(D3DSTATEBLOCKTYPE type, StateBlock** block) {
    if (!block)
        return D3DERR_INVALIDCALL;
    *block = nullptr;
    if (FAILED(checks::createStateBlock(type, recording_ != nullptr)))
        return D3DERR_INVALIDCALL;
    return allocate(block, [&] {
        GlStateBlock* made = new GlStateBlock(*this);
        made->include(type);
        made->Capture();
        return made;
    });
}

HRESULT GlDevice::BeginStateBlock() {
    if (recording_)
        return D3DERR_INVALIDCALL;
    // A non-null recording_ is the sign the setters look for, so recording starts as soon as this
    // succeeds and stays off on failure.
    return allocate(&recording_, [&] { return new GlStateBlock(*this); });
}

HRESULT GlDevice::EndStateBlock(StateBlock** block) {
    if (!block)
        return D3DERR_INVALIDCALL;
    *block = nullptr;
    // The device gives up its pointer to the block without releasing it, so the reference passes
    // to the caller; clearing recording_ sends later setters back to the device's state.
    if (!recording_)
        return D3DERR_INVALIDCALL;
    *block = std::exchange(recording_, nullptr);
    return D3D_OK;
}

// --- vertices ---------------------------------------------------------------------------------

HRESULT GlDevice::SetFVF(std::uint32_t fvf) {
    std::vector<D3DVERTEXELEMENT9> layout;
    // Checked and decoded before the recording branch, so a block does not receive an FVF without
    // a layout; 0 is allowed and means no FVF.
    if (FAILED(checks::fvf(fvf)) || (fvf != 0 && !declarationFromFvf(fvf, layout)))
        return D3DERR_INVALIDCALL;
    if (recording_) {
        recording_->recordFvf(fvf);
        return D3D_OK;
    }
    // With a declaration bound the FVF is 0, so comparing the FVF alone would take SetFVF(0) for
    // no change and leave the declaration in place.
    if (state_.fvf == fvf && !state_.declaration)
        return D3D_OK;
    state_.setFvf(fvf);
    fvfLayout_ = std::move(layout);
    // fvfLayout_ keeps its address when its contents change, so comparing layout pointers would
    // not show the new layout; the dirty bit does.
    dirty_ |= DIRTY_VERTEX_INPUT;
    return D3D_OK;
}

HRESULT GlDevice::GetFVF(std::uint32_t* fvf) {
    if (!fvf)
        return D3DERR_INVALIDCALL;
    *fvf = state_.fvf;
    return D3D_OK;
}

HRESULT GlDevice::SetVertexDeclaration(VertexDeclaration* declaration) {
    GlVertexDeclaration* gl = nullptr;
    if (!own(*this, declaration, gl))
        return D3DERR_INVALIDCALL;
    if (recording_) {
        recording_->recordDeclaration(gl);
        return D3D_OK;
    }
    if (state_.declaration == gl)
        return D3D_OK;
    state_.setDeclaration(gl);
    // setDeclaration has zeroed the FVF for a non-null declaration, so the decoded layout goes
    // with it.
    if (gl)
        fvfLayout_.clear();
    // A new declaration may lie at the address of a destroyed one, which the pointer comparison in
    // vertexInputCurrent would not tell apart.
    dirty_ |= DIRTY_VERTEX_INPUT;
    return D3D_OK;
}

HRESULT GlDevice::GetVertexDeclaration(VertexDeclaration** declaration) {
    return handOut<VertexDeclaration>(state_.declaration, declaration);
}

HRESULT GlDevice::SetStreamSource(std::uint32_t stream, VertexBuffer* buffer,
                                  std::uint32_t offsetInBytes, std::uint32_t stride) {
    GlVertexBuffer* gl = nullptr;
    if (FAILED(checks::stream(stream)) || !own(*this, buffer, gl))
        return D3DERR_INVALIDCALL;
    if (recording_) {
        recording_->recordStream(stream, gl, offsetInBytes, stride);
        return D3D_OK;
    }
    const StreamSource& current = state_.streams[stream];
    // Setting the same source again returns early and skips the bind and unbind.
    if (current.buffer == gl && current.offset == offsetInBytes && current.stride == stride)
        return D3D_OK;
    // The vertex input is compared with the streams at the next draw, so a buffer unbound and
    // bound again between draws costs no new layout.
    state_.setStream(stream, gl, offsetInBytes, stride);
    return D3D_OK;
}

HRESULT GlDevice::GetStreamSource(std::uint32_t stream, VertexBuffer** buffer,
                                  std::uint32_t* offsetInBytes, std::uint32_t* stride) {
    // The buffer pointer is checked by handOut at the end, after offset and stride have been
    // written.
    if (FAILED(checks::stream(stream)) || !offsetInBytes || !stride)
        return D3DERR_INVALIDCALL;
    *offsetInBytes = state_.streams[stream].offset;
    *stride = state_.streams[stream].stride;
    return handOut<VertexBuffer>(state_.streams[stream].buffer, buffer);
}

HRESULT GlDevice::SetIndices(IndexBuffer* indices) {
    GlIndexBuffer* gl = nullptr;
    if (!own(*this, indices, gl))
        return D3DERR_INVALIDCALL;
    // The index buffer is bound in DrawIndexedPrimitive itself, so nothing is marked here.
    if (recording_)
        recording_->recordIndices(gl);
    else
        state_.setIndices(gl);
    return D3D_OK;
}

HRESULT GlDevice::GetIndices(IndexBuffer** indices) {
    return handOut<IndexBuffer>(state_.indices, indices);
}

HRESULT GlDevice::SetProgram(Program* program) {
    GlProgram* gl = nullptr;
    if (!own(*this, program, gl))
        return D3DERR_INVALIDCALL;
    // Null goes back to the fixed-function program, which prepareDraw chooses when no program is
    // set.
    if (recording_)
        recording_->recordProgram(gl);
    else
        state_.setProgram(gl);
    return D3D_OK;
}

HRESULT GlDevice::GetProgram(Program** program) {
    return handOut<Program>(state_.program, program);
}

// --- drawing ----------------------------------------------------------------------------------

bool GlDevice::applyFramebuffer() {
    // Bound at each call because Present binds other draw framebuffers in between. Attachments
    // that have not changed keep the last completeness result, which saves asking GL.
    cache_.bindDrawFramebuffer(drawFramebuffer_);
    if (attachedColor_ == renderTarget_ && attachedDepth_ == depthStencil_)
        return framebufferComplete_;
    if (attachedColor_ != renderTarget_) {
        renderTarget_->attach(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0);
        attachedColor_ = renderTarget_;
    }
    if (attachedDepth_ != depthStencil_) {
        // Depth and stencil are both detached first: going from a format with stencil to one
        // without attaches depth alone and would leave the old surface as stencil.
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  0);
        if (depthStencil_)
            depthStencil_->attach(GL_DRAW_FRAMEBUFFER, hasStencil(depthStencil_->format())
                                                           ? GL_DEPTH_STENCIL_ATTACHMENT
                                                           : GL_DEPTH_ATTACHMENT);
        attachedDepth_ = depthStencil_;
    }
    framebufferComplete_ = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    return framebufferComplete_;
}

const std::vector<D3DVERTEXELEMENT9>* GlDevice::currentLayout() const {
    // The order of choice is a layout carried by the buffer on stream 0, then the declaration,
    // then the decoded FVF. A buffer with its own layout thus overrides what SetFVF or
    // SetVertexDeclaration set.
    const GlVertexBuffer* first = state_.streams[0].buffer;
    if (first && !first->layout().empty())
        return &first->layout();
    if (state_.declaration)
        return &state_.declaration->elements();
    if (!fvfLayout_.empty())
        return &fvfLayout_;
    // Without a layout applyVertexInput fails, and the draw returns D3DERR_INVALIDCALL.
    return nullptr;
}

bool GlDevice::vertexInputCurrent(const std::vector<D3DVERTEXELEMENT9>* layout) const {
    // The dirty bit covers changes that pointers and names cannot show; the pointer shows a switch
    // between the sources in currentLayout.
    if ((dirty_ & DIRTY_VERTEX_INPUT) || layout != inputLayout_)
        return false;
    for (std::uint32_t index = 0; index < MAX_STREAMS; ++index) {
        // The applied layout reads nothing from a stream with extent 0, so changes to it do not
        // matter.
        if (streamExtent_[index] == 0)
            continue;
        const StreamSource& stream = state_.streams[index];
        const InputStream& applied = inputStreams_[index];
        if (!stream.buffer || stream.buffer->name() != applied.buffer ||
            stream.offset != applied.offset || stream.stride != applied.stride)
            return false;
    }
    return true;
}

bool GlDevice::applyVertexInput(std::uint64_t vertexEnd) {
    const std::vector<D3DVERTEXELEMENT9>* layout = currentLayout();
    if (!layout)
        return false;
    if (!vertexInputCurrent(layout)) {
        // Cleared before the pointers are touched: if a missing stream makes the loop return
        // early, inputLayout_ stays null and the next draw builds everything again.
        inputLayout_ = nullptr;
        streamExtent_.fill(0);
        std::uint32_t wanted = 0;
        bool pretransformed = false;
        for (const D3DVERTEXELEMENT9& element : *layout) {
            if (element.Stream == 0xFF)
                break;
            const int location = attributeLocation(element.Usage, element.UsageIndex);
            // Elements whose usage has no attribute are skipped, and of two with the same location
            // the first one counts.
            if (location < 0 || (wanted & (1u << location)))
                continue;
            const StreamSource& stream = state_.streams[element.Stream];
            if (!stream.buffer || stream.stride == 0)
                return false;
            const AttributeFormat format = attributeFormat(element.Type);
            // glVertexAttribPointer takes the array buffer bound at the time of the call, so the
            // bind must come before it.
            cache_.bindArrayBuffer(stream.buffer->name());
            glVertexAttribPointer(static_cast<GLuint>(location), format.size, format.type,
                                  format.normalized, static_cast<GLsizei>(stream.stride),
                                  reinterpret_cast<const void*>(
                                      static_cast<std::uintptr_t>(stream.offset + element.Offset)));
            wanted |= 1u << location;
            inputStreams_[element.Stream] = {stream.buffer->name(), stream.offset, stream.stride};
            // The extent is the end of the last byte read within a vertex: a position of 12 bytes
            // at 0, a colour of 4 at 12 and coordinates of 8 at 16 give 24.
            streamExtent_[element.Stream] = std::max(streamExtent_[element.Stream],
                                                     element.Offset + declTypeSize(element.Type));
            // prepareDraw hands this to the fixed-function program, which then takes positions as
            // pixels instead of clip space.
            if (element.Usage == D3DDECLUSAGE_POSITIONT)
                pretransformed = true;
        }
        // Attributes are switched where the new set differs from the enabled one: with locations 0
        // and 3 enabled and 0 and 2 wanted, 2 goes on, 3 goes off and 0 is left alone.
        for (GLuint location = 0; location < 32; ++location) {
            const std::uint32_t bit = 1u << location;
            if ((wanted & bit) && !(enabledAttributes_ & bit))
                glEnableVertexAttribArray(location);
            else if (!(wanted & bit) && (enabledAttributes_ & bit))
                glDisableVertexAttribArray(location);
        }
        enabledAttributes_ = wanted;
        pretransformed_ = pretransformed;
        inputLayout_ = layout;
        dirty_ &= ~DIRTY_VERTEX_INPUT;
    }
    // Every stream read must hold the vertices the draw reaches.
    for (std::uint32_t index = 0; index < MAX_STREAMS; ++index) {
        if (streamExtent_[index] == 0)
            continue;
        const StreamSource& stream = state_.streams[index];
        // Guards the subtraction below; an unsigned 0 - 1 would wrap to a huge vertex number.
        if (vertexEnd == 0)
            continue;
        // The last vertex needs its extent, not a whole stride: 100 vertices with stride 32 and
        // extent 24 at offset 0 need 99 * 32 + 24 = 3192 bytes. The sum is done in 64 bits, as
        // vertexEnd is 64 bits wide.
        if (stream.offset + (vertexEnd - 1) * stream.stride + streamExtent_[index] >
            stream.buffer->size())
            return false;
    }
    return true;
}

void GlDevice::applyRenderStates() {
    const auto& rs = state_.renderStates;
    const bool depth = depthStencil_ != nullptr;
    // Without a depth surface the test is off whatever the state says.
    cache_.depthTest(depth && rs[D3DRS_ZENABLE] != D3DZB_FALSE);
    cache_.depthFunc(compareFunc(rs[D3DRS_ZFUNC]));
    cache_.depthMask(rs[D3DRS_ZWRITEENABLE] != 0);

    cache_.blend(rs[D3DRS_ALPHABLENDENABLE] != 0);
    GLenum srcColor = GL_ONE;
    GLenum dstColor = GL_ZERO;
    blendFactors(rs[D3DRS_SRCBLEND], rs[D3DRS_DESTBLEND], srcColor, dstColor);
    // Alpha uses the colour factors and equation unless separate alpha blending is enabled.
    GLenum srcAlpha = srcColor;
    GLenum dstAlpha = dstColor;
    GLenum alphaEquation = blendEquation(rs[D3DRS_BLENDOP]);
    if (rs[D3DRS_SEPARATEALPHABLENDENABLE]) {
        blendFactors(rs[D3DRS_SRCBLENDALPHA], rs[D3DRS_DESTBLENDALPHA], srcAlpha, dstAlpha);
        alphaEquation = blendEquation(rs[D3DRS_BLENDOPALPHA]);
    }
    cache_.blendFunc(srcColor, dstColor, srcAlpha, dstAlpha);
    cache_.blendEquation(blendEquation(rs[D3DRS_BLENDOP]), alphaEquation);
    cache_.blendColor(rs[D3DRS_BLENDFACTOR]);
    cache_.colorMask(rs[D3DRS_COLORWRITEENABLE]);

    // Front faces are the clockwise ones (see initialize).
    switch (rs[D3DRS_CULLMODE]) {
    // The state names the winding to drop, and clockwise is front here, so D3DCULL_CW culls front
    // faces.
    case D3DCULL_CW:
        cache_.cullFace(true, GL_FRONT);
        break;
    case D3DCULL_CCW:
        cache_.cullFace(true, GL_BACK);
        break;
    default:
        cache_.cullFace(false, GL_BACK);
        break;
    }
    cache_.polygonMode(rs[D3DRS_FILLMODE] == D3DFILL_POINT       ? GL_POINT
                       : rs[D3DRS_FILLMODE] == D3DFILL_WIREFRAME ? GL_LINE
                                                                 : GL_FILL);
    // Both biases are floats kept as the bits of a 32-bit state value.
    const float bias = stateFloat(rs[D3DRS_DEPTHBIAS]);
    const float slope = stateFloat(rs[D3DRS_SLOPESCALEDEPTHBIAS]);
    // GL counts a constant offset in steps of the smallest depth difference, the device state in
    // depth itself, so the bias is scaled by the largest integer depth, 2^16 - 1 or 2^24 - 1. A
    // bias of 0.0001 becomes about 6.6 units with D3DFMT_D16 and about 1678 otherwise.
    const float depthUnits =
        depth && depthStencil_->format() == D3DFMT_D16 ? 65535.0f : 16777215.0f;
    cache_.polygonOffset(bias != 0.0f || slope != 0.0f, slope, bias * depthUnits);

    // Needs a surface with stencil bits; the stencil functions, operations and write mask are left
    // alone while the test is off.
    const bool stencil = depth && hasStencil(depthStencil_->format()) && rs[D3DRS_STENCILENABLE];
    cache_.stencilTest(stencil);
    if (stencil) {
        const GLint ref = static_cast<GLint>(rs[D3DRS_STENCILREF] & 0xFF);
        const GLuint mask = rs[D3DRS_STENCILMASK];
        cache_.stencilFunc(GL_FRONT, compareFunc(rs[D3DRS_STENCILFUNC]), ref, mask);
        cache_.stencilOp(GL_FRONT, stencilOp(rs[D3DRS_STENCILFAIL]),
                         stencilOp(rs[D3DRS_STENCILZFAIL]), stencilOp(rs[D3DRS_STENCILPASS]));
        // Back faces are the counter-clockwise ones. Without two-sided mode they get the same
        // functions and operations as front faces; reference and mask are shared in either case.
        const bool twoSided = rs[D3DRS_TWOSIDEDSTENCILMODE] != 0;
        cache_.stencilFunc(GL_BACK,
                           compareFunc(rs[twoSided ? D3DRS_CCW_STENCILFUNC : D3DRS_STENCILFUNC]),
                           ref, mask);
        cache_.stencilOp(GL_BACK,
                         stencilOp(rs[twoSided ? D3DRS_CCW_STENCILFAIL : D3DRS_STENCILFAIL]),
                         stencilOp(rs[twoSided ? D3DRS_CCW_STENCILZFAIL : D3DRS_STENCILZFAIL]),
                         stencilOp(rs[twoSided ? D3DRS_CCW_STENCILPASS : D3DRS_STENCILPASS]));
        cache_.stencilWriteMask(rs[D3DRS_STENCILWRITEMASK]);
    }
    const bool scissor = rs[D3DRS_SCISSORTESTENABLE] != 0;
    cache_.scissorTest(scissor);
    // The rectangle's top serves directly as GL's y, since targets keep their top row first.
    if (scissor) {
        const os::Rect& rect = state_.scissorRect;
        cache_.scissor(rect.left, rect.top, rect.width(), rect.height());
    }
    cache_.multisample(rs[D3DRS_MULTISAMPLEANTIALIAS] != 0);
}

void GlDevice::applySamplers() {
    const AdapterInfo& info = adapter();
    for (std::uint32_t unit = 0; unit < MAX_SAMPLERS; ++unit) {
        // Sampler objects keep their parameters, so an unmarked unit already holds the right ones.
        if (!(dirtySamplers_ & (1u << unit)))
            continue;
        const auto& s = state_.samplerStates[unit];
        const GLuint sampler = samplers_[unit];
        // GL has one minification setting for what are two states here, the filter within a level
        // and the one between levels.
        glSamplerParameteri(
            sampler, GL_TEXTURE_MIN_FILTER,
            static_cast<GLint>(minFilter(s[D3DSAMP_MINFILTER], s[D3DSAMP_MIPFILTER])));
        // Magnification filters other than point become linear, anisotropic included; the
        // anisotropy itself is set further down.
        glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER,
                            s[D3DSAMP_MAGFILTER] == D3DTEXF_POINT ? GL_NEAREST : GL_LINEAR);
        glSamplerParameteri(
            sampler, GL_TEXTURE_WRAP_S,
            static_cast<GLint>(addressMode(s[D3DSAMP_ADDRESSU], info.mirrorClampToEdge)));
        glSamplerParameteri(
            sampler, GL_TEXTURE_WRAP_T,
            static_cast<GLint>(addressMode(s[D3DSAMP_ADDRESSV], info.mirrorClampToEdge)));
        glSamplerParameteri(
            sampler, GL_TEXTURE_WRAP_R,
            static_cast<GLint>(addressMode(s[D3DSAMP_ADDRESSW], info.mirrorClampToEdge)));
        const D3DCOLOR border = s[D3DSAMP_BORDERCOLOR];
        // GL wants red, green, blue and alpha as floats, so the ARGB word 0xFF000000 becomes 0, 0,
        // 0, 1.
        const GLfloat borderColor[4] = {static_cast<float>((border >> 16) & 0xFF) / 255.0f,
                                        static_cast<float>((border >> 8) & 0xFF) / 255.0f,
                                        static_cast<float>(border & 0xFF) / 255.0f,
                                        static_cast<float>(border >> 24) / 255.0f};
        glSamplerParameterfv(sampler, GL_TEXTURE_BORDER_COLOR, borderColor);
        glSamplerParameterf(sampler, GL_TEXTURE_LOD_BIAS, stateFloat(s[D3DSAMP_MIPMAPLODBIAS]));
        // D3DSAMP_MAXMIPLEVEL is the index of the largest level that may be used, which in GL is a
        // lower limit on the level of detail: 2 keeps levels 0 and 1 from being sampled.
        glSamplerParameterf(sampler, GL_TEXTURE_MIN_LOD,
                            static_cast<float>(s[D3DSAMP_MAXMIPLEVEL]));
        // An implementation without anisotropic filtering does not know this parameter and would
        // raise an error.
        if (info.maxAnisotropy > 1.0f) {
            const bool anisotropic = s[D3DSAMP_MINFILTER] == D3DTEXF_ANISOTROPIC ||
                                     s[D3DSAMP_MAGFILTER] == D3DTEXF_ANISOTROPIC;
            // Samplers without an anisotropic filter get 1, so an earlier amount does not linger.
            // A request for 16 on an adapter with a limit of 8 gives 8, and a request for 0 gives
            // 1.
            const float amount = anisotropic
                                     ? std::clamp(static_cast<float>(s[D3DSAMP_MAXANISOTROPY]),
                                                  1.0f, info.maxAnisotropy)
                                     : 1.0f;
            glSamplerParameterf(sampler, GL_TEXTURE_MAX_ANISOTROPY, amount);
        }
    }
    dirtySamplers_ = 0;
}

void GlDevice::applyTextures() {
    for (std::uint32_t unit = 0; unit < MAX_SAMPLERS; ++unit) {
        const GlTexture* texture = state_.textures[unit];
        // An empty stage binds 0, so no texture from an earlier draw stays in use.
        cache_.bindTexture(static_cast<int>(unit), texture ? texture->name() : 0);
    }
}

HRESULT GlDevice::prepareDraw(std::uint64_t vertexEnd) {
    // The context comes first, as the steps after it issue GL calls. vertexEnd is one past the
    // highest vertex the draw reaches, and applyVertexInput checks the streams against it.
    if (!makeCurrent())
        return D3DERR_DRIVERINTERNALERROR;
    // A failure here leaves the dirty bits of the steps below set, so the next draw still sends
    // those states.
    if (!applyFramebuffer() || !applyVertexInput(vertexEnd))
        return D3DERR_INVALIDCALL;
    // The depth range is part of the device's viewport, so one bit covers both calls.
    if (dirty_ & DIRTY_VIEWPORT) {
        const D3DVIEWPORT9& vp = state_.viewport;
        cache_.viewport(static_cast<GLint>(vp.X), static_cast<GLint>(vp.Y),
                        static_cast<GLsizei>(vp.Width), static_cast<GLsizei>(vp.Height));
        cache_.depthRange(vp.MinZ, vp.MaxZ);
        dirty_ &= ~DIRTY_VIEWPORT;
    }
    if (dirty_ & DIRTY_RENDER_STATES) {
        applyRenderStates();
        dirty_ &= ~DIRTY_RENDER_STATES;
    }
    if (dirtySamplers_)
        applySamplers();
    applyTextures();
    // pretransformed_ was settled by applyVertexInput above, so the fixed-function program can be
    // set up only after it. That program also needs to know whether stage 0 has a texture.
    if (state_.program)
        cache_.useProgram(state_.program->name());
    else
        fixedFunction_->use(cache_, state_, pretransformed_, state_.textures[0] != nullptr);
    return D3D_OK;
}

HRESULT GlDevice::DrawPrimitive(D3DPRIMITIVETYPE type, std::uint32_t startVertex,
                                std::uint32_t primitiveCount) {
    if (FAILED(checks::draw(type, inScene_)))
        return D3DERR_INVALIDCALL;
    // Drawing nothing succeeds without touching GL or needing bound streams, though type and scene
    // are still checked.
    if (primitiveCount == 0)
        return D3D_OK;
    const std::uint64_t vertices = primitiveVertices(type, primitiveCount);
    // Ten triangles of a list starting at vertex 6 use 30 vertices, so vertexEnd is 36. vertices
    // is 64 bits wide, which keeps the sum from wrapping at 32.
    const HRESULT ready = prepareDraw(startVertex + vertices);
    if (FAILED(ready))
        return ready;
    glDrawArrays(primitiveMode(type), static_cast<GLint>(startVertex),
                 static_cast<GLsizei>(vertices));
    return D3D_OK;
}

HRESULT GlDevice::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, std::int32_t baseVertexIndex,
                                       std::uint32_t minVertexIndex, std::uint32_t numVertices,
                                       std::uint32_t startIndex, std::uint32_t primitiveCount) {
    const GlIndexBuffer* indexBuffer = state_.indices;
    // A missing index buffer is reported to the check as an index size and a length of 0.
    if (FAILED(checks::drawIndexed(type, inScene_, indexBuffer ? indexBuffer->indexSize() : 0,
                                   indexBuffer ? indexBuffer->size() : 0, baseVertexIndex,
                                   minVertexIndex, startIndex, primitiveCount)))
        return D3DERR_INVALIDCALL;
    if (primitiveCount == 0)
        return D3D_OK;
    const std::uint64_t indices = primitiveVertices(type, primitiveCount);
    // Signed and 64-bit because the base may be negative: base -4, lowest index 4 and 24 vertices
    // end at 24.
    const std::int64_t vertexEnd = std::int64_t{baseVertexIndex} + minVertexIndex + numVertices;
    // An end at or before vertex 0 leaves no vertex to draw, and a negative one would turn into a
    // huge number when made unsigned.
    if (vertexEnd <= 0)
        return D3DERR_INVALIDCALL;
    const HRESULT ready = prepareDraw(static_cast<std::uint64_t>(vertexEnd));
    if (FAILED(ready))
        return ready;
    // The element buffer binding is part of the vertex array, so it is made once prepareDraw has
    // ensured the context and while the device's own array is bound.
    cache_.bindElementBuffer(indexBuffer->name());
    // The index position is a byte offset: start index 300 with 2-byte indices begins at byte 600.
    // GL adds baseVertexIndex to each index it reads.
    glDrawElementsBaseVertex(primitiveMode(type), static_cast<GLsizei>(indices),
                             indexBuffer->indexType(),
                             reinterpret_cast<const void*>(static_cast<std::uintptr_t>(
                                 std::uint64_t{startIndex} * indexBuffer->indexSize())),
                             baseVertexIndex);
    return D3D_OK;
}

} // namespace gpu::gl
