#include "host/EngineHost.h"

#include "engine/console/Console.h"
#include "engine/console/ConsoleRenderer.h"
#include "engine/console/EDXError.h"
#include "engine/font/ScreenTextRenderer.h"
#include "engine/framework/FrameTimer.h"
#include "engine/records/ContextKeys.h"
#include "engine/records/ContextRegistry.h"
#include "engine/records/CurrentDevice.h"
#include "engine/records/DisplayInfo.h"
#include "engine/records/FrameClock.h"
#include "game/collision/CollisionContext.h"
#include "game/lua/ScriptBundle.h"
#include "platform/os/MessageBoxRecorder.h"
#include "renderer/Portal.h"
#include "renderer/PortalContext.h"
#include "renderer/PortalListener.h"
#include "renderer/RenderContext.h"
#include "renderer/VisibilityContext.h"
#include "renderer/gfx/geometry/DynamicVBManager.h"
#include "resource/CollisionMeshBundle.h"
#include "resource/DeviceResourceList.h"
#include "resource/EffectBundle.h"
#include "resource/IndexBufferBundle.h"
#include "resource/MeshBundle.h"
#include "resource/ReloadableBundleList.h"
#include "resource/ResourceLog.h"
#include "resource/SharedTextureBundle.h"
#include "resource/TextureBundle.h"
#include "resource/VertexDeclBundle.h"
#include "tests/engine/catalog/RecordingMachine.h"
#include "tests/engine/framework/FakeWindow.h"
#include "tests/engine/framework/ManualClock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

using namespace trelis;
using testing::ElementsAre;

namespace {

// Keeps every piece a console channel writes.
class CollectingRenderer : public ConsoleRenderer {
public:
    // Pieces are appended, so the text also shows how often a line was written.
    void write(const std::string& piece) override { text += piece; }
    std::string text;
};

// Notes each frame step and portal pass it sees.
class Trace : public FrameStep, public PortalListener {
public:
    // The list is held by reference and must outlive the trace.
    explicit Trace(std::vector<std::string>& events) : events_(events) {}
    void run() override { events_.push_back("controller"); }
    // Only the start of a pass is noted, which gives one entry per pass.
    void beforePass(Portal&) override { events_.push_back("portal"); }
    void afterPass(Portal&) override {}

private:
    std::vector<std::string>& events_;
};

class EngineHostTest : public ::testing::Test {
protected:
    EngineHostTest() : window(800, 600), trace(events) {
        // The data directory is the working directory's "../data/": the repository's.
        std::filesystem::current_path(TAMBLO_SOURCE_DIR "/data");
        // Set before any host exists, so that start-up already runs on the manual clock.
        FrameTimer::instance().setClock(clock);
    }
    // The host is empty here when a test never built it, dropped it itself, or saw its constructor
    // throw. In those cases there is nothing to clean up.
    ~EngineHostTest() override {
        if (host) {
            host->cleanupAll();
            host.reset();
        }
        // The timer outlives the fixture, so it must stop using the fixture's clock before that
        // clock is destroyed.
        FrameTimer::instance().setClock(os::Clock::steady());
    }

    // Building the host here and not in the fixture's constructor lets a test first empty the
    // adapter list or order a call to fail. If the EngineHost constructor throws, the assignment
    // never happens and host stays empty.
    EngineHost& start() {
        host = std::make_unique<EngineHost>(&window, machine.factory());
        return *host;
    }

    // One frame with a pending request on a portal of the portal context.
    void frameWithPortal(Portal& portal) {
        // The request is renewed for each frame, and the clock must move as well, because a frame
        // without elapsed time draws nothing.
        portal.requestRender();
        clock.now += 0.1;
        host->renderFrame();
    }

    RecordingMachine machine;
    FakeWindow window;
    ManualClock clock;
    os::MessageBoxRecorder boxes;
    // Declared before trace, which is constructed with a reference to it.
    std::vector<std::string> events;
    Trace trace;
    // Declared last, so it is destroyed first, while the window and machine it was built on still
    // exist.
    std::unique_ptr<EngineHost> host;
};

// Dereferences the registry entry directly, so call it only between a successful start-up and
// cleanupAll().
PortalContext& portals() {
    return *ContextRegistry::instance().get(contextKey::portal);
}

} // namespace

TEST_F(EngineHostTest, StartUpBuildsTheEngineAndRegistersItsContexts) {
    EngineHost& engine = start();
    ASSERT_TRUE(engine.active());
    EXPECT_TRUE(boxes.boxes().empty());

    const ContextRegistry& registry = ContextRegistry::instance();
    EXPECT_NE(registry.get(contextKey::render), nullptr);
    EXPECT_NE(registry.get(contextKey::vis), nullptr);
    EXPECT_NE(registry.get(contextKey::portal), nullptr);
    EXPECT_NE(registry.get(contextKey::coll), nullptr);
    EXPECT_NE(registry.get(contextKey::dynavb), nullptr);
    // Start-up leaves these two keys unfilled, and looking them up gives null.
    EXPECT_EQ(registry.get(contextKey::phys), nullptr);
    EXPECT_EQ(registry.get(contextKey::input), nullptr);
    auto* dynamicVertexBuffers = registry.get(contextKey::dynavb);
    EXPECT_EQ(dynamicVertexBuffers->capacity(), 2097152);

    // The "/../" stays unresolved because the directories are compared as text, not as paths.
    const std::string data = std::filesystem::current_path().string() + "/../data/";
    EXPECT_EQ(TextureBundle::pointer()->directory(), data + "tex/");
    EXPECT_EQ(MeshBundle::pointer()->directory(), data + "mesh/");
    EXPECT_EQ(EffectBundle::pointer()->directory(), data + "fx/");
    EXPECT_EQ(CollisionMeshBundle::pointer()->directory(), data + "mesh/");
    EXPECT_EQ(ScriptBundle::pointer()->directory(), data + "script/");
    ASSERT_TRUE(SharedTextureBundle::pointer() && VertexDeclBundle::pointer() &&
                IndexBufferBundle::pointer());

    // ElementsAre checks the order as well as the members. The collision mesh and script bundles
    // are not in this list.
    EXPECT_THAT(engine.deviceResources()->items(),
                ElementsAre(SharedTextureBundle::pointer(), dynamicVertexBuffers,
                            TextureBundle::pointer(), MeshBundle::pointer(),
                            EffectBundle::pointer(), VertexDeclBundle::pointer(),
                            IndexBufferBundle::pointer()));
    // A different selection from the device list: collision meshes can be reloaded, while the
    // shared textures, vertex declarations and index buffers are left out.
    EXPECT_THAT(engine.reloadables()->items(),
                ElementsAre(TextureBundle::pointer(), MeshBundle::pointer(),
                            EffectBundle::pointer(), CollisionMeshBundle::pointer()));

    Console& console = Console::getInstance();
    EXPECT_EQ(console.defaultRenderer(), EngineHost::consoleWindow());
    EXPECT_EQ(console.getChannel("error").renderer(), EngineHost::consoleWindow());
    // Asserted, not just expected, because the next line reads element 0.
    ASSERT_EQ(engine.screenTextRenderers().size(), 1u);
    EXPECT_EQ(console.getChannel("system").renderer(), engine.screenTextRenderers()[0].get());

    EXPECT_EQ(currentDevice(), engine.device());
    EXPECT_EQ(DisplayInfo::instance().width, 800);
    EXPECT_EQ(DisplayInfo::instance().height, 600);
    EXPECT_EQ(DisplayInfo::instance().deviceStats, "HAL (pure hw vp): Recording Adapter");
    EXPECT_EQ(engine.settings().modes[0].depthStencilFormat, gpu::D3DFMT_D16);
    EXPECT_TRUE(engine.presentParameters().EnableAutoDepthStencil);
    EXPECT_NE(engine.font().texture(), nullptr);
}

TEST_F(EngineHostTest, FramesAdvanceTheClockAndRunControllerThenPortals) {
    EngineHost& engine = start();
    // The same object serves as controller and portal listener, so both kinds of event land in one
    // list in the order they happen.
    engine.setController(&trace);
    Portal portal;
    portal.addListener(&trace);
    portals().addPortal(&portal);
    const std::int32_t before = FrameClock::instance().frameNumber;

    frameWithPortal(portal);
    frameWithPortal(portal);
    EXPECT_EQ(FrameClock::instance().frameNumber, before + 2);
    EXPECT_THAT(events, ElementsAre("controller", "portal", "controller", "portal"));
    // After two frames of 0.1 s the value is 0.1 and not 0.2: it holds the time of the latest
    // frame, not a running total.
    EXPECT_NEAR(FrameClock::instance().elapsed, 0.1, 1e-9);

    engine.renderFrame(); // no time has passed: nothing is drawn
    EXPECT_EQ(FrameClock::instance().frameNumber, before + 2);
    // The portal is a local and the context refers to it by pointer, so it must be taken out
    // before the test returns and the fixture cleans up.
    portals().removePortal(&portal);
}

TEST_F(EngineHostTest, WithoutControllerOnlyTheCollisionAndPortalStepsRun) {
    start();
    Portal portal;
    portal.addListener(&trace);
    portals().addPortal(&portal);
    frameWithPortal(portal);
    EXPECT_THAT(events, ElementsAre("portal"));
    // Start-up itself counts no frame, so the first one drawn is number 1.
    EXPECT_EQ(FrameClock::instance().frameNumber, 1);
    portals().removePortal(&portal);
}

TEST_F(EngineHostTest, CleanupDestroysEveryContextAndBundle) {
    EngineHost& engine = start();
    engine.cleanupAll();
    EXPECT_EQ(currentDevice(), nullptr);
    // pointer() only looks, while instance() would create a new registry and hide whether the old
    // one was destroyed.
    EXPECT_EQ(ContextRegistry::pointer(), nullptr);
    EXPECT_EQ(DisplayInfo::pointer(), nullptr);
    EXPECT_EQ(FrameClock::pointer(), nullptr);
    EXPECT_EQ(TextureBundle::pointer(), nullptr);
    EXPECT_EQ(MeshBundle::pointer(), nullptr);
    EXPECT_EQ(EffectBundle::pointer(), nullptr);
    EXPECT_EQ(CollisionMeshBundle::pointer(), nullptr);
    EXPECT_EQ(SharedTextureBundle::pointer(), nullptr);
    EXPECT_EQ(VertexDeclBundle::pointer(), nullptr);
    EXPECT_EQ(IndexBufferBundle::pointer(), nullptr);
    EXPECT_EQ(ScriptBundle::pointer(), nullptr);
    EXPECT_EQ(engine.deviceResources(), nullptr);
    EXPECT_TRUE(engine.screenTextRenderers().empty());
    EXPECT_EQ(Console::getInstance().getChannel("system").renderer(), nullptr);
    // Every object made through the recording machine must have been released; the description
    // names the survivors on failure.
    EXPECT_EQ(machine.liveObjects(), 0u) << machine.objects().describe();
    EXPECT_TRUE(boxes.boxes().empty());
    // Done last because this call brings a registry back into being.
    EXPECT_EQ(ContextRegistry::instance().get(contextKey::render),
              nullptr); // a fresh, empty registry
    // Dropping the host here keeps the fixture's destructor from calling cleanupAll() a second
    // time.
    host.reset();
}

TEST_F(EngineHostTest, ResizingToTheSameSizeResetsNothing) {
    EngineHost& engine = start();
    // These bounds equal the 800 by 600 the host started with, so the handler returns without
    // touching the device. The later change to 640 by 360 differs and costs exactly one Reset.
    window.bounds = {0, 0, 800, 600};
    EXPECT_EQ(engine.handleSizeChange(), gpu::S_OK);
    EXPECT_EQ(machine.count("Reset"), 0u);
    window.resize(640, 360);
    EXPECT_EQ(engine.handleSizeChange(), gpu::S_OK);
    EXPECT_EQ(machine.count("Reset"), 1u);
    EXPECT_EQ(DisplayInfo::instance().width, 640);
    EXPECT_EQ(DisplayInfo::instance().height, 360);
}

TEST_F(EngineHostTest, ReleasingF5ReloadsTheBundlesAndRebindsTheEffects) {
    EngineHost& engine = start();
    CollectingRenderer resourceLines;
    // Start-up connects the console channels, so the collecting renderer is attached after it.
    resourceChannel().setRenderer(&resourceLines);
    TextureBundle::pointer()->getResource("rgb.png");
    EXPECT_EQ(resourceLines.text, "resource> texture loaded 'rgb.png'\n");

    // A release counts only after a matching press, so the text must stay as it was.
    engine.windowProc(&window, WM_KEYUP, VK_F5, 0); // released without being pressed
    EXPECT_EQ(resourceLines.text, "resource> texture loaded 'rgb.png'\n");

    machine.log().clear();
    engine.windowProc(&window, WM_KEYDOWN, VK_F5, 0);
    engine.windowProc(&window, WM_KEYUP, VK_F5, 0);
    // The second, identical line shows that the texture was read again from its file and not
    // served from the bundle.
    EXPECT_EQ(resourceLines.text,
              "resource> texture loaded 'rgb.png'\nresource> texture loaded 'rgb.png'\n");
    // The collecting renderer is a local, so the channel must let go of it before the test
    // returns.
    resourceChannel().setRenderer(EngineHost::consoleWindow());
}

TEST_F(EngineHostTest, NoUsableDeviceLeavesTheHostInactive) {
    // Must come before start(), since the adapters are looked up while the host is being
    // constructed.
    machine.catalog.adapters.clear();
    EngineHost& engine = start();
    EXPECT_FALSE(engine.active());
    // Asserted because the checks below index the first box.
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].caption, "Tamblo");
    EXPECT_EQ(boxes.boxes()[0].text,
              "Could not find any compatible Direct3D\ndevices.\n\nThis program will now exit.");
    EXPECT_EQ(ContextRegistry::pointer(), nullptr); // onInit never ran
    // The host asks the window to close once and leaves the rest to the caller.
    EXPECT_EQ(window.closeRequests, 1);
}

TEST_F(EngineHostTest, EngineErrorDuringStartUpPassesOutAfterShuttingDown) {
    // The font's vertex buffer is the first made on restore (its failure is only
    // returned); the dynamic vertex buffers' is the second and raises.
    machine.failCall("CreateVertexBuffer", gpu::E_OUTOFMEMORY, 2);
    // The exception leaves the EngineHost constructor, so the fixture never holds a host and its
    // destructor cleans nothing. Whatever the checks below find gone was taken down by the failing
    // start-up itself.
    try {
        start();
        FAIL() << "no engine error";
    } catch (const EDXError& error) {
        EXPECT_STREQ(error.what(), "failed to create vertex buffer");
        EXPECT_EQ(error.result(), gpu::E_OUTOFMEMORY);
    }
    EXPECT_EQ(ContextRegistry::pointer(), nullptr);
    EXPECT_EQ(TextureBundle::pointer(), nullptr);
    EXPECT_EQ(currentDevice(), nullptr);
    EXPECT_EQ(machine.liveObjects(), 0u) << machine.objects().describe();
    // Unlike the missing device, this error reaches the caller as an exception and shows no
    // message box.
    EXPECT_TRUE(boxes.boxes().empty());
}
