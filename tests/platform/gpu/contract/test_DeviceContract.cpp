// The device calls' contract, run on both backends: what one refuses the other refuses,
// and state blocks, reference counts and Reset behave alike.
#include "platform/gpu/Device.h"
#include "platform/gpu/IndexBuffer.h"
#include "platform/gpu/Ref.h"
#include "platform/gpu/StateBlock.h"
#include "platform/gpu/StateMask.h"
#include "platform/gpu/Surface.h"
#include "platform/gpu/System.h"
#include "platform/gpu/Texture.h"
#include "platform/gpu/VertexBuffer.h"
#include "platform/gpu/VertexDeclaration.h"
#include "platform/gpu/recording/RecordingBackend.h"
#include "tests/support/HeadlessGlDevice.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace gpu;

constexpr int SIZE = 64;

// A windowed SIZE x SIZE device with a D24S8 depth buffer, recorded.
struct RecordingBackendDevice {
    // Members are destroyed in reverse order, so the device and the system go before the window
    // and the backend they were made from.
    recording::RecordingBackend backend;
    recording::RecordingWindow window{SIZE, SIZE};
    Ref<System> system;
    D3DPRESENT_PARAMETERS parameters;
    Ref<Device> device;

    ::testing::AssertionResult make() {
        system = Ref<System>::adopt(backend.createSystem());
        parameters = {};
        parameters.EnableAutoDepthStencil = true;
        parameters.AutoDepthStencilFormat = D3DFMT_D24S8;
        const HRESULT made =
            system->CreateDevice(0, D3DDEVTYPE_HAL, &window, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                 &parameters, device.put());
        if (made != D3D_OK)
            return ::testing::AssertionFailure() << "CreateDevice failed";
        return ::testing::AssertionSuccess();
    }
};

// The same on OpenGL, headless.
struct GlBackendDevice : testsupport::HeadlessGlDevice {
    ::testing::AssertionResult make() { return HeadlessGlDevice::make(SIZE, SIZE, true); }
};

// GoogleTest runs the tests once for each type in Backends, with a new fixture and so a new device
// for each test. The base class depends on the template parameter, which is why test bodies reach
// its members through `this->`.
template <class Backend> class DeviceContract : public ::testing::Test {
protected:
    // A failed ASSERT here makes GoogleTest skip the test body, but TearDown still runs; hence its
    // check for a null device.
    void SetUp() override { ASSERT_TRUE(backend_.make()); }

    void TearDown() override {
        if (backend_.device) {
            // reset returns the references that remain. A live texture holds one on its device, so
            // a test that forgets to release one gives a count above 0 here.
            EXPECT_EQ(backend_.device.reset(), 0u) << "something the test made is still held";
        }
    }

    Device& device() { return *backend_.device; }
    // Returned by value, so a test can alter its copy or hand it to Reset without touching the
    // parameters the device was made with.
    D3DPRESENT_PARAMETERS parameters() const { return backend_.parameters; }

    // Makes a one-level 8 x 8 texture. EXPECT is used because ASSERT works only in functions that
    // return nothing.
    Ref<Texture> texture(D3DPOOL pool, std::uint32_t usage = 0) {
        Ref<Texture> made;
        EXPECT_EQ(device().CreateTexture(8, 8, 1, usage, D3DFMT_A8R8G8B8, pool, made.put()),
                  D3D_OK);
        return made;
    }

    D3DVIEWPORT9 viewport() {
        D3DVIEWPORT9 now{};
        EXPECT_EQ(device().GetViewport(&now), D3D_OK);
        return now;
    }

    os::Rect scissor() {
        os::Rect now{};
        EXPECT_EQ(device().GetScissorRect(&now), D3D_OK);
        return now;
    }

    Backend backend_;
};

using Backends = ::testing::Types<RecordingBackendDevice, GlBackendDevice>;

class BackendNames {
public:
    // The argument is the position in the type list and is not needed. Any type other than
    // GlBackendDevice is named "Recording", so a third backend needs a branch of its own.
    template <class T> static std::string GetName(int) {
        return std::is_same_v<T, GlBackendDevice> ? "OpenGL" : "Recording";
    }
};

TYPED_TEST_SUITE(DeviceContract, Backends, BackendNames);

// One call to try on a device; `name` is printed when a check on it fails.
struct Call {
    const char* name;
    std::function<HRESULT(Device&)> run;
};

// Takes the viewport by value so that a case can write it as a braced list.
HRESULT setViewport(Device& device, D3DVIEWPORT9 viewport) {
    return device.SetViewport(&viewport);
}

HRESULT setScissor(Device& device, os::Rect rect) {
    return device.SetScissorRect(&rect);
}

// Adds the end marker to its own copy of the list, so the cases name only real elements. Besides
// the result, it checks that a refused call leaves `made` empty.
HRESULT declare(Device& device, std::vector<D3DVERTEXELEMENT9> elements) {
    elements.push_back(D3DDECL_END());
    Ref<VertexDeclaration> made;
    const HRESULT result = device.CreateVertexDeclaration(elements.data(), made.put());
    EXPECT_FALSE(FAILED(result) && made) << "a refused call handed out an object";
    return result;
}

// Runs `call` inside a scene that is ended again.
HRESULT inScene(Device& device, const std::function<HRESULT(Device&)>& call) {
    EXPECT_EQ(device.BeginScene(), D3D_OK);
    // The result is kept until EndScene has run. A refused call must not leave the scene open, or
    // the cases after it would start inside one.
    const HRESULT result = call(device);
    EXPECT_EQ(device.EndScene(), D3D_OK);
    return result;
}

// The calls run one after another on a single device, so each case has to leave it as it was
// found. After each one the viewport and the scissor rectangle are compared with the values read
// or set at the start.
TYPED_TEST(DeviceContract, CallerFaultsAreRefusedAndChangeNothing) {
    const D3DVIEWPORT9 viewportBefore = this->viewport();
    // Differs from the full target, so a refused call that put the rectangle back to its default
    // would be noticed.
    const os::Rect scissorBefore{4, 4, 20, 20};
    ASSERT_EQ(this->device().SetScissorRect(&scissorBefore), D3D_OK);
    const std::vector<Call> calls = {
        {"zero-width viewport",
         [](Device& d) {
             return setViewport(d, {0, 0, 0, 8, 0, 1});
         }},
        {"zero-height viewport",
         [](Device& d) {
             return setViewport(d, {0, 0, 8, 0, 0, 1});
         }},
        {"MinZ above MaxZ",
         [](Device& d) {
             // Both depths lie within 0 to 1, so only their order is at fault.
             return setViewport(d, {0, 0, 8, 8, 0.7f, 0.3f});
         }},
        {"MinZ below 0",
         [](Device& d) {
             return setViewport(d, {0, 0, 8, 8, -0.5f, 1});
         }},
        {"MaxZ above 1",
         [](Device& d) {
             return setViewport(d, {0, 0, 8, 8, 0, 1.5f});
         }},
        {"viewport past the target",
         [](Device& d) {
             // Starts at 64 - 4 = 60 and is 8 wide, so it ends at 68, past the target's width of
             // 64.
             return setViewport(d, {SIZE - 4, 0, 8, 8, 0, 1});
         }},
        {"null viewport", [](Device& d) { return d.SetViewport(nullptr); }},
        {"scissor left of its left",
         [](Device& d) {
             // Right is 9 and left is 10. An equal pair is an empty rectangle, which the next test
             // expects to be accepted.
             return setScissor(d, {10, 0, 9, 8});
         }},
        {"scissor above its top",
         [](Device& d) {
             return setScissor(d, {0, 10, 8, 9});
         }},
        {"null scissor", [](Device& d) { return d.SetScissorRect(nullptr); }},
        {"Present inside a scene",
         [](Device& d) {
             return inScene(
                 d, [](Device& in) { return in.Present(nullptr, nullptr, nullptr, nullptr); });
         }},
        {"Present of a source rectangle",
         [](Device& d) {
             // Lies inside the back buffer and is still refused: only a null source rectangle,
             // meaning the whole buffer, is taken.
             const os::Rect part{0, 0, 4, 4};
             return d.Present(&part, nullptr, nullptr, nullptr);
         }},
        {"declaration in stream 16",
         [](Device& d) {
             // Streams are numbered from 0 to 15, so 16 is the first number outside.
             return declare(
                 d, {{16, 0, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITION, 0}});
         }},
        {"declaration of an unknown type",
         [](Device& d) {
             return declare(d, {{0, 0, 99, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITION, 0}});
         }},
        {"null declaration",
         [](Device& d) {
             Ref<VertexDeclaration> made;
             return d.CreateVertexDeclaration(nullptr, made.put());
         }},
        {"empty vertex buffer",
         [](Device& d) {
             Ref<VertexBuffer> made;
             return d.CreateVertexBuffer(0, 0, 0, D3DPOOL_MANAGED, made.put());
         }},
        {"vertex buffer shorter than its vertex",
         [](Device& d) {
             Ref<VertexBuffer> made;
             // A D3DFVF_XYZ vertex is three floats, 12 bytes, and the buffer has only 8.
             return d.CreateVertexBuffer(8, 0, D3DFVF_XYZ, D3DPOOL_MANAGED, made.put());
         }},
        {"dynamic managed vertex buffer",
         [](Device& d) {
             Ref<VertexBuffer> made;
             // The size would do; dynamic usage and the managed pool exclude each other.
             return d.CreateVertexBuffer(64, D3DUSAGE_DYNAMIC, 0, D3DPOOL_MANAGED, made.put());
         }},
        {"index buffer of a colour format",
         [](Device& d) {
             Ref<IndexBuffer> made;
             // Indices are 16 or 32 bits wide and have formats of their own, so a colour format is
             // refused.
             return d.CreateIndexBuffer(64, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, made.put());
         }},
        {"texture without width",
         [](Device& d) {
             Ref<Texture> made;
             return d.CreateTexture(0, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, made.put());
         }},
        {"texture of more levels than its chain",
         [](Device& d) {
             Ref<Texture> made;
             // The full chain of an 8 x 8 texture is 8, 4, 2 and 1, which makes four levels; five
             // are asked for.
             return d.CreateTexture(8, 8, 5, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, made.put());
         }},
        {"managed render-target texture",
         [](Device& d) {
             Ref<Texture> made;
             // A render target has to be in the default pool.
             return d.CreateTexture(8, 8, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8,
                                    D3DPOOL_MANAGED, made.put());
         }},
        {"lockable multisampled render target",
         [](Device& d) {
             Ref<Surface> made;
             // A surface with several samples per pixel cannot be locked, so the two requests
             // contradict each other.
             return d.CreateRenderTarget(8, 8, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_4_SAMPLES, 0, true,
                                         made.put());
         }},
        {"depth-stencil surface of a colour format",
         [](Device& d) {
             Ref<Surface> made;
             return d.CreateDepthStencilSurface(8, 8, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, 0,
                                                false, made.put());
         }},
        {"plain surface in the default pool",
         [](Device& d) {
             Ref<Surface> made;
             return d.CreateOffscreenPlainSurface(8, 8, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT,
                                                  made.put());
         }},
        {"plain surface of a depth format",
         [](Device& d) {
             Ref<Surface> made;
             // System memory is a valid pool for such a surface, so only the depth format is at
             // fault.
             return d.CreateOffscreenPlainSurface(8, 8, D3DFMT_D24S8, D3DPOOL_SYSTEMMEM,
                                                  made.put());
         }},
        {"clear of rectangles not given",
         [](Device& d) { return d.Clear(2, nullptr, D3DCLEAR_TARGET, 0, 1, 0); }},
        {"second back buffer",
         [](Device& d) {
             Ref<Surface> made;
             return d.GetBackBuffer(0, 1, D3DBACKBUFFER_TYPE_MONO, made.put());
         }},
        {"render target 1",
         [](Device& d) {
             Ref<Surface> back;
             // Fetches a valid surface first, so that only the target index 1 can be the reason
             // for the refusal.
             EXPECT_EQ(d.GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, back.put()), D3D_OK);
             return d.SetRenderTarget(1, back.get());
         }},
        {"render state past the last",
         [](Device& d) { return d.SetRenderState(D3DRENDERSTATETYPE(RENDER_STATE_COUNT), 0); }},
        {"sampler 16",
         [](Device& d) { return d.SetSamplerState(MAX_SAMPLERS, D3DSAMP_ADDRESSU, 1); }},
        {"texture stage 16", [](Device& d) { return d.SetTexture(MAX_SAMPLERS, nullptr); }},
        {"stream 16", [](Device& d) { return d.SetStreamSource(MAX_STREAMS, nullptr, 0, 0); }},
        {"FVF of invalid bits", [](Device& d) { return d.SetFVF(0xFFFFFFFFu); }},
        {"state block of an unknown type",
         [](Device& d) {
             Ref<StateBlock> made;
             return d.CreateStateBlock(D3DSTATEBLOCKTYPE(9), made.put());
         }},
        {"state block made while one is recorded",
         [](Device& d) {
             // The recording is opened only to provoke the refusal and must be closed again below.
             // If it stayed open, later state calls would go into the block, and the next case
             // would find a recording to end.
             EXPECT_EQ(d.BeginStateBlock(), D3D_OK);
             Ref<StateBlock> made;
             const HRESULT result = d.CreateStateBlock(D3DSBT_ALL, made.put());
             Ref<StateBlock> recorded;
             EXPECT_EQ(d.EndStateBlock(recorded.put()), D3D_OK);
             return result;
         }},
        {"state block ended without beginning",
         [](Device& d) {
             Ref<StateBlock> made;
             // Relies on the case before having closed its recording.
             return d.EndStateBlock(made.put());
         }},
        {"scene begun twice",
         [](Device& d) { return inScene(d, [](Device& in) { return in.BeginScene(); }); }},
        {"scene ended without beginning", [](Device& d) { return d.EndScene(); }},
        {"draw outside a scene",
         [](Device& d) { return d.DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1); }},
        {"draw of nothing outside a scene",
         [](Device& d) { return d.DrawPrimitive(D3DPT_TRIANGLELIST, 0, 0); }},
        {"draw of an unknown primitive type",
         [](Device& d) {
             // The primitive count is 0, which is accepted for a known type inside a scene, so the
             // refusal comes from the type alone.
             return inScene(d,
                            [](Device& in) { return in.DrawPrimitive(D3DPRIMITIVETYPE(9), 0, 0); });
         }},
        {"indexed draw without indices",
         [](Device& d) {
             return inScene(d, [](Device& in) {
                 // No index buffer has been set on this device. The call is refused even though
                 // its last argument asks for 0 primitives.
                 return in.DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 3, 0, 0);
             });
         }},
        {"Reset without parameters", [](Device& d) { return d.Reset(nullptr); }},
    };
    for (const Call& call : calls) {
        // EXPECT lets the loop go on, so one run shows the failing calls together, each under its
        // name.
        EXPECT_EQ(call.run(this->device()), D3DERR_INVALIDCALL) << call.name;
        EXPECT_EQ(this->viewport(), viewportBefore) << call.name;
        EXPECT_EQ(this->scissor(), scissorBefore) << call.name;
    }
}

TYPED_TEST(DeviceContract, EdgeArgumentsThatAreNotFaultsAreTaken) {
    Device& d = this->device();
    // Equal depths pass, unlike 0.7 above 0.3, and a viewport that ends exactly at the target's
    // edge is still inside it.
    EXPECT_EQ(setViewport(d, {0, 0, SIZE, SIZE, 0.5f, 0.5f}), D3D_OK) << "whole target, flat";
    EXPECT_EQ(setScissor(d, {8, 8, 8, 8}), D3D_OK) << "empty scissor rectangle";
    EXPECT_EQ(inScene(d, [](Device& in) { return in.DrawPrimitive(D3DPT_TRIANGLELIST, 0, 0); }),
              D3D_OK)
        << "nothing drawn in a scene";
    EXPECT_EQ(d.Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
}

TYPED_TEST(DeviceContract, SettingARenderTargetSetsViewportAndScissorToAllOfIt) {
    Device& d = this->device();
    Ref<Surface> back;
    // Held so that the back buffer can be bound again further down.
    ASSERT_EQ(d.GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, back.put()), D3D_OK);
    Ref<Surface> target;
    ASSERT_EQ(
        d.CreateRenderTarget(16, 8, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, 0, false, target.put()),
        D3D_OK);
    // Part of the target and a narrowed depth range, so the checks below can tell that every
    // viewport field was set anew.
    ASSERT_EQ(setViewport(d, {2, 2, 4, 4, 0.25f, 0.5f}), D3D_OK);
    ASSERT_EQ(setScissor(d, {1, 1, 3, 3}), D3D_OK);
    ASSERT_EQ(d.SetRenderTarget(0, target.get()), D3D_OK);
    // Width and height differ, 16 and 8, so exchanged sides would show. The depth range is back at
    // 0 to 1 too.
    EXPECT_EQ(this->viewport(), (D3DVIEWPORT9{0, 0, 16, 8, 0, 1}));
    EXPECT_EQ(this->scissor(), (os::Rect{0, 0, 16, 8}));
    // Returning to the larger target must widen both rectangles again, which shows that they
    // follow the target and are not just cut down to fit.
    ASSERT_EQ(d.SetRenderTarget(0, back.get()), D3D_OK);
    EXPECT_EQ(this->viewport(), (D3DVIEWPORT9{0, 0, SIZE, SIZE, 0, 1}));
    EXPECT_EQ(this->scissor(), (os::Rect{0, 0, SIZE, SIZE}));
}

TYPED_TEST(DeviceContract, ClearingDepthOrStencilNeedsADepthStencilSurface) {
    Device& d = this->device();
    // With the D24S8 buffer that the device starts with, depth and stencil can be cleared in one
    // call.
    EXPECT_EQ(d.Clear(0, nullptr, D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0, 1, 0), D3D_OK);
    Ref<Surface> depth;
    // Keeps a reference to the original surface so that it can be bound again at the end.
    ASSERT_EQ(d.GetDepthStencilSurface(depth.put()), D3D_OK);
    ASSERT_EQ(d.SetDepthStencilSurface(nullptr), D3D_OK);
    EXPECT_EQ(d.Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(d.Clear(0, nullptr, D3DCLEAR_STENCIL, 0, 1, 0), D3DERR_INVALIDCALL);
    Ref<Surface> noStencil;
    // D16 has depth but no stencil bits, so of the two clears below only the depth clear can
    // succeed.
    ASSERT_EQ(d.CreateDepthStencilSurface(SIZE, SIZE, D3DFMT_D16, D3DMULTISAMPLE_NONE, 0, false,
                                          noStencil.put()),
              D3D_OK);
    ASSERT_EQ(d.SetDepthStencilSurface(noStencil.get()), D3D_OK);
    EXPECT_EQ(d.Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1, 0), D3D_OK);
    EXPECT_EQ(d.Clear(0, nullptr, D3DCLEAR_STENCIL, 0, 1, 0), D3DERR_INVALIDCALL);
    ASSERT_EQ(d.SetDepthStencilSurface(depth.get()), D3D_OK);
}

TYPED_TEST(DeviceContract, RecordedBlockHoldsViewportAndScissorUntilApplied) {
    Device& d = this->device();
    const D3DVIEWPORT9 first{0, 0, 32, 32, 0, 1};
    const D3DVIEWPORT9 second{8, 8, 16, 16, 0.25f, 0.75f};
    const os::Rect firstRect{0, 0, 10, 10};
    const os::Rect secondRect{2, 3, 12, 13};
    ASSERT_EQ(d.SetViewport(&first), D3D_OK);
    ASSERT_EQ(d.SetScissorRect(&firstRect), D3D_OK);

    // From here until EndStateBlock the setters write into the block and leave the device's own
    // values alone.
    ASSERT_EQ(d.BeginStateBlock(), D3D_OK);
    EXPECT_EQ(d.SetViewport(&second), D3D_OK);
    EXPECT_EQ(d.SetScissorRect(&secondRect), D3D_OK);
    // Right is 4 and left is 5. The refused call must not disturb the recording either: Apply
    // below still brings secondRect.
    EXPECT_EQ(setScissor(d, {5, 0, 4, 0}), D3DERR_INVALIDCALL) << "checked while recording too";
    Ref<StateBlock> block;
    ASSERT_EQ(d.EndStateBlock(block.put()), D3D_OK);
    EXPECT_EQ(this->viewport(), first) << "recording does not apply";
    EXPECT_EQ(this->scissor(), firstRect);

    ASSERT_EQ(block->Apply(), D3D_OK);
    EXPECT_EQ(this->viewport(), second);
    EXPECT_EQ(this->scissor(), secondRect);

    // Capture takes the device's values into what the block records.
    ASSERT_EQ(d.SetViewport(&first), D3D_OK);
    ASSERT_EQ(d.SetScissorRect(&firstRect), D3D_OK);
    ASSERT_EQ(block->Capture(), D3D_OK);
    // The device is moved away from the captured values first; otherwise the Apply below would
    // prove nothing.
    ASSERT_EQ(d.SetViewport(&second), D3D_OK);
    ASSERT_EQ(d.SetScissorRect(&secondRect), D3D_OK);
    ASSERT_EQ(block->Apply(), D3D_OK);
    EXPECT_EQ(this->viewport(), first);
    EXPECT_EQ(this->scissor(), firstRect);
}

TYPED_TEST(DeviceContract, MadeBlocksCaptureViewportAndScissorAsTheirTypeSays) {
    Device& d = this->device();
    const D3DVIEWPORT9 captured{0, 0, 32, 32, 0, 1};
    const D3DVIEWPORT9 later{8, 8, 16, 16, 0, 1};
    const os::Rect capturedRect{0, 0, 10, 10};
    const os::Rect laterRect{2, 3, 12, 13};
    for (D3DSTATEBLOCKTYPE type : {D3DSBT_ALL, D3DSBT_PIXELSTATE, D3DSBT_VERTEXSTATE}) {
        SCOPED_TRACE(type);
        ASSERT_EQ(d.SetViewport(&captured), D3D_OK);
        ASSERT_EQ(d.SetScissorRect(&capturedRect), D3D_OK);
        // Declared inside the loop, so each block is released before the next type is tried.
        Ref<StateBlock> block;
        ASSERT_EQ(d.CreateStateBlock(type, block.put()), D3D_OK);
        // Changed after the block was made. What Apply brings back is what the block holds; the
        // rest keeps the later value.
        ASSERT_EQ(d.SetViewport(&later), D3D_OK);
        ASSERT_EQ(d.SetScissorRect(&laterRect), D3D_OK);
        ASSERT_EQ(block->Apply(), D3D_OK);
        // The expectation comes from StateMask itself. The test therefore checks that both
        // backends follow the mask, not that the mask is right for the type.
        const StateMask mask = StateMask::of(type);
        EXPECT_EQ(this->viewport(), mask.viewport ? captured : later);
        EXPECT_EQ(this->scissor(), mask.scissorRect ? capturedRect : laterRect);
    }
}

TYPED_TEST(DeviceContract, ReferenceCountsFollowCallersNotBindings) {
    Device& d = this->device();
    // AddRef returns the count with the new reference included, so `deviceCount` is one more than
    // the device has at rest. If that is 1, `deviceCount` is 2.
    const std::uint32_t deviceCount = d.AddRef();
    EXPECT_EQ(d.Release(), deviceCount - 1);

    // Plain pointers are used in this test because the counts returned by AddRef and Release are
    // what is checked.
    Texture* texture = nullptr;
    ASSERT_EQ(d.CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    EXPECT_EQ(texture->AddRef(), 2u);
    EXPECT_EQ(texture->Release(), 1u);
    Device* owner = nullptr;
    ASSERT_EQ(texture->GetDevice(&owner), D3D_OK);
    EXPECT_EQ(owner, &d);
    // Starting from 1, the texture makes the count 2 and GetDevice makes it 3; this Release brings
    // it back to 2, which equals `deviceCount`.
    EXPECT_EQ(owner->Release(), deviceCount) << "the live texture holds one device reference";

    // A bound texture lives on unreferenced; Get hands out a new reference.
    ASSERT_EQ(d.SetTexture(0, texture), D3D_OK);
    // The count falls to 0 while the texture is bound. The pointer may still be compared below,
    // because the binding keeps the object alive.
    EXPECT_EQ(texture->Release(), 0u);
    Texture* bound = nullptr;
    ASSERT_EQ(d.GetTexture(0, &bound), D3D_OK);
    EXPECT_EQ(bound, texture);
    EXPECT_EQ(bound->Release(), 0u);
    // Removing the binding ends the texture, since no caller holds a reference to it any more.
    ASSERT_EQ(d.SetTexture(0, nullptr), D3D_OK);
    // AddRef is called only to read the count and is undone on the next line. A reference kept by
    // the texture would make it one higher.
    EXPECT_EQ(d.AddRef(), deviceCount) << "the texture is gone with its device reference";
    d.Release();

    // The back buffer is the device's: each Get is one caller reference.
    Surface* back = nullptr;
    Surface* target = nullptr;
    ASSERT_EQ(d.GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
    ASSERT_EQ(d.GetRenderTarget(0, &target), D3D_OK);
    EXPECT_EQ(target, back);
    // Both pointers name the same surface with two caller references, so the releases return 1 and
    // then 0.
    EXPECT_EQ(target->Release(), 1u);
    EXPECT_EQ(back->Release(), 0u);
}

TYPED_TEST(DeviceContract, ResetWaitsForHeldDefaultPoolObjectsAndRestoresDefaults) {
    Device& d = this->device();
    D3DPRESENT_PARAMETERS p = this->parameters();
    const D3DVIEWPORT9 full = this->viewport();
    {
        // Still held while Reset runs, since the reference lives until the end of this block.
        Ref<Texture> managed = this->texture(D3DPOOL_MANAGED);
        EXPECT_EQ(d.Reset(&p), D3D_OK) << "managed resources do not block";
    }
    // Each entry makes one object and returns the only caller reference to it. Ref<Object> is used
    // so that textures, surfaces and state blocks fit into one list.
    const std::vector<std::pair<const char*, std::function<Ref<Object>()>>> blockers = {
        {"default-pool texture",
         [&] { return Ref<Object>::share(this->texture(D3DPOOL_DEFAULT).get()); }},
        {"render target",
         [&] {
             Ref<Surface> made;
             EXPECT_EQ(d.CreateRenderTarget(8, 8, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, 0, false,
                                            made.put()),
                       D3D_OK);
             // `made` gives up its own reference when the function returns, which leaves the
             // caller with the single shared one.
             return Ref<Object>::share(made.get());
         }},
        {"back buffer",
         [&] {
             Ref<Surface> made;
             EXPECT_EQ(d.GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, made.put()), D3D_OK);
             return Ref<Object>::share(made.get());
         }},
        {"state block",
         [&] {
             Ref<StateBlock> made;
             EXPECT_EQ(d.CreateStateBlock(D3DSBT_ALL, made.put()), D3D_OK);
             return Ref<Object>::share(made.get());
         }},
    };
    for (const auto& [name, make] : blockers) {
        Ref<Object> held = make();
        // The refusal must come from `held`: the same Reset succeeds as soon as it is released.
        // That second call also leaves the device ready for the next entry.
        EXPECT_EQ(d.Reset(&p), D3DERR_INVALIDCALL) << name;
        held.reset();
        EXPECT_EQ(d.Reset(&p), D3D_OK) << name << " released";
    }

    // Bound but released: no longer a blocker. Reset unbinds it and restores defaults.
    Ref<Texture> bound = this->texture(D3DPOOL_DEFAULT);
    ASSERT_EQ(d.SetTexture(0, bound.get()), D3D_OK);
    // The caller's reference has to go before Reset; with it the texture would block just like the
    // entries above.
    bound.reset();
    // The viewport and the cull mode are moved off their defaults so that the checks after Reset
    // have something to find.
    const D3DVIEWPORT9 part{0, 0, 8, 8, 0, 1};
    ASSERT_EQ(d.SetViewport(&part), D3D_OK);
    ASSERT_EQ(d.SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE), D3D_OK);
    ASSERT_EQ(d.Reset(&p), D3D_OK);
    Ref<Texture> after;
    EXPECT_EQ(d.GetTexture(0, after.put()), D3D_OK);
    // An empty slot reads as success with a null texture.
    EXPECT_FALSE(after);
    EXPECT_EQ(this->viewport(), full);
    std::uint32_t cull = 0;
    EXPECT_EQ(d.GetRenderState(D3DRS_CULLMODE, &cull), D3D_OK);
    EXPECT_EQ(cull, D3DCULL_CCW);
    std::uint32_t z = 0;
    EXPECT_EQ(d.GetRenderState(D3DRS_ZENABLE, &z), D3D_OK);
    // In Direct3D 9 the depth test starts enabled on a device made with an automatic depth buffer,
    // so 1 is the default here.
    EXPECT_EQ(z, 1u);
}

TYPED_TEST(DeviceContract, ResetRefusesParametersNoBackendCanShow) {
    Device& d = this->device();
    // Each function spoils one thing in a set of parameters that is otherwise accepted, so the
    // refusal can be traced to it.
    const std::vector<std::pair<const char*, std::function<void(D3DPRESENT_PARAMETERS&)>>> cases = {
        {"four back buffers", [](D3DPRESENT_PARAMETERS& p) { p.BackBufferCount = 4; }},
        {"unknown swap effect", [](D3DPRESENT_PARAMETERS& p) { p.SwapEffect = D3DSWAPEFFECT(7); }},
        {"windowed refresh rate",
         [](D3DPRESENT_PARAMETERS& p) { p.FullScreen_RefreshRateInHz = 60; }},
        {"windowed interval two",
         [](D3DPRESENT_PARAMETERS& p) { p.PresentationInterval = D3DPRESENT_INTERVAL_TWO; }},
        {"multisampled flip chain",
         [](D3DPRESENT_PARAMETERS& p) {
             // The fault is the pair: several samples per pixel need the discard swap effect, and
             // this asks for flip.
             p.MultiSampleType = D3DMULTISAMPLE_4_SAMPLES;
             p.SwapEffect = D3DSWAPEFFECT_FLIP;
         }},
    };
    for (const auto& [name, change] : cases) {
        // A fresh copy for each case, so that changes do not add up from one to the next.
        D3DPRESENT_PARAMETERS p = this->parameters();
        change(p);
        EXPECT_EQ(d.Reset(&p), D3DERR_INVALIDCALL) << name;
        D3DPRESENT_PARAMETERS good = this->parameters();
        // A refused Reset must leave the device able to take a valid one. ASSERT stops the loop
        // here, because the later cases would mean nothing on a device that cannot be reset.
        ASSERT_EQ(d.Reset(&good), D3D_OK) << "after " << name;
    }
}

} // namespace
