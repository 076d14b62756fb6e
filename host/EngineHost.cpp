/*
 * Connects the device framework to the engine: it builds the resource bundles, contexts and frame
 * steps, passes device events on to them and takes them down again. onInit() fills the context
 * registry, the resource lists and two step lists; the device callbacks then go through
 * deviceResources_, and onRender() runs mainSteps_. These parts point to one another without
 * owning, so the order in onShutdown() matters. The callbacks test for null and skip the parts
 * that onInit() has not built yet or onShutdown() has released.
 */
#include "host/EngineHost.h"

#include "engine/console/Console.h"
#include "engine/console/ConsoleWindowRenderer.h"
#include "engine/console/EBaseError.h"
#include "engine/font/ScreenTextRenderer.h"
#include "engine/records/ContextKeys.h"
#include "engine/records/ContextRegistry.h"
#include "engine/records/CurrentDevice.h"
#include "engine/records/DisplayInfo.h"
#include "engine/records/FrameClock.h"
#include "engine/records/FrameStepList.h"
#include "game/collision/CollisionContext.h"
#include "game/lua/ScriptBundle.h"
#include "host/CollisionStep.h"
#include "host/PortalStep.h"
#include "host/RenderStep.h"
#include "host/VisibilityStep.h"
#include "platform/os/WorkingDirectory.h"
#include "renderer/PortalContext.h"
#include "renderer/RenderContext.h"
#include "renderer/VisibilityContext.h"
#include "renderer/gfx/geometry/DynamicVBManager.h"
#include "resource/CollisionMeshBundle.h"
#include "resource/DeviceResourceList.h"
#include "resource/EffectBundle.h"
#include "resource/IndexBufferBundle.h"
#include "resource/MeshBundle.h"
#include "resource/ReloadableBundleList.h"
#include "resource/SharedTextureBundle.h"
#include "resource/TextureBundle.h"
#include "resource/VertexDeclBundle.h"

namespace trelis {

using gpu::HRESULT;

namespace {

// 2 MB, that is 2 * 1024 * 1024.
constexpr std::int32_t kDynamicVertexBufferBytes = 2097152;
constexpr gpu::D3DCOLOR kSystemTextColor = 0x40FFFF80u;

} // namespace

EngineHost::EngineHost(os::Window* viewport, const SystemFactory& createSystem)
    : DeviceApp({.windowTitle = "Tamblo",
                 .width = 640,
                 .height = 480,
                 .showCursorWhenFullscreen = true,
                 .startFullscreen = false}),
      font_("Arial", 10, TextFont::kBold) {
    catalog_.requirements.minimumColorChannelBits = 4;
    catalog_.requirements.minimumAlphaChannelBits = 0;
    catalog_.requirements.minimumDepthBits = 16;
    catalog_.requirements.minimumStencilBits = 0;
    catalog_.requirements.usesDepthBuffer = true;
    deviceWindow_ = viewport;
    try {
        // Called from this constructor's body and not the base's, so virtual calls made inside it
        // reach the overrides of EngineHost.
        create(createSystem);
    } catch (...) {
        // An engine error raised while device objects were made: undo what the
        // start-up built, as a failed notification would, before it passes out.
        if (device() && !deviceObjectsCreated_)
            onDeviceDeleted();
        else if (device() && !deviceObjectsRestored_)
            onDeviceInvalidated();
        // ~EngineHost() does not run when its constructor throws, so what start-up built has to be
        // released here.
        cleanupAll();
        throw;
    }
}

EngineHost::~EngineHost() {
    font_.onDeviceInvalidated();
    font_.onDeviceDeleted();
}

// The renderer is made on the first call and never deleted, so the pointer the console keeps as
// its default stays valid after this host is gone.
ConsoleRenderer* EngineHost::consoleWindow() {
    static ConsoleRenderer* const window = new ConsoleWindowRenderer();
    return window;
}

// Reached through mainSteps_, where onInit() puts the host itself first; without a controller the
// step does nothing.
void EngineHost::runControllerStep() {
    if (controller_)
        controller_->run();
}

// Turns down no device; the host's own demands are the catalog_ requirements set in the
// constructor.
HRESULT EngineHost::acceptDevice(const gpu::D3DCAPS9&, std::uint32_t, gpu::D3DFORMAT) {
    return gpu::S_OK;
}

HRESULT EngineHost::onInit() {
    Console& console = Console::getInstance();
    console.setDefaultRenderer(consoleWindow());

    screenTexts_.push_back(std::make_unique<ScreenTextRenderer>(font_, 2, 2, kSystemTextColor));
    // The channel gets a plain pointer while screenTexts_ owns the renderer, which is why
    // onShutdown() detaches it before clearing screenTexts_.
    console.getChannel("system").setRenderer(screenTexts_.back().get());

    // Built from the working directory as it is now, so the data folder must be selected before
    // this runs; a later change of directory does not alter these paths.
    const std::string data = os::currentDirectory() + "/" + dataDirectory_;

    TextureBundle& textures = TextureBundle::create(data + "tex/");
    MeshBundle& meshes = MeshBundle::create(data + "mesh/");
    EffectBundle& effects = EffectBundle::create(data + "fx/");
    CollisionMeshBundle& collisionMeshes = CollisionMeshBundle::create(data + "mesh/");
    SharedTextureBundle& sharedTextures = SharedTextureBundle::create();
    VertexDeclBundle& vertexDecls = VertexDeclBundle::create();
    IndexBufferBundle& indexBuffers = IndexBufferBundle::create();
    ScriptBundle::create(data + "script/");

    // Owned through the registry: it is stored under contextKey::dynavb below and deleted from
    // there in onShutdown().
    auto* dynamicVertexBuffers = new DynamicVBManager(kDynamicVertexBufferBytes);

    // The receivers of device events. The collision mesh and script bundles are not among them.
    deviceResources_ = std::make_unique<DeviceResourceList>();
    deviceResources_->add(&sharedTextures);
    deviceResources_->add(dynamicVertexBuffers);
    deviceResources_->add(&textures);
    deviceResources_->add(&meshes);
    deviceResources_->add(&effects);
    deviceResources_->add(&vertexDecls);
    deviceResources_->add(&indexBuffers);

    // What reloadBundles() reloads. Shared textures, vertex declarations, index buffers and
    // scripts are left out.
    reloadables_ = std::make_unique<ReloadableBundleList>();
    reloadables_->add(&textures);
    reloadables_->add(&meshes);
    reloadables_->add(&effects);
    reloadables_->add(&collisionMeshes);

    mainSteps_ = std::make_unique<FrameStepList>();
    viewSteps_ = std::make_unique<FrameStepList>();

    ContextRegistry& registry = ContextRegistry::instance();
    auto* renderContext = new RenderContext(effects);
    registry.set(contextKey::render, renderContext);
    auto* visibilityContext = new VisibilityContext();
    registry.set(contextKey::vis, visibilityContext);
    // viewSteps_ must exist by now but is still empty; its visibility and render steps are
    // appended below.
    auto* portalContext = new PortalContext(*viewSteps_);
    registry.set(contextKey::portal, portalContext);
    auto* collisionContext = new CollisionContext();
    registry.set(contextKey::coll, collisionContext);
    registry.set(contextKey::dynavb, dynamicVertexBuffers);

    // The order of appending is deliberate: controller, collision, portal in mainSteps_, and
    // visibility before render in viewSteps_. The view steps are not part of mainSteps_; they are
    // handed to the portal context instead.
    mainSteps_->append(this);
    // ownedSteps_ owns the steps and the lists hold plain pointers. Growing ownedSteps_ moves the
    // owners, not the steps, so pointers appended earlier stay valid. The contexts are
    // dereferenced here and so must be registered first.
    ownedSteps_.push_back(
        std::make_unique<CollisionStep>(*ContextRegistry::registered(contextKey::coll)));
    mainSteps_->append(ownedSteps_.back().get());
    ownedSteps_.push_back(
        std::make_unique<VisibilityStep>(*ContextRegistry::registered(contextKey::vis)));
    viewSteps_->append(ownedSteps_.back().get());
    ownedSteps_.push_back(
        std::make_unique<RenderStep>(*ContextRegistry::registered(contextKey::render)));
    viewSteps_->append(ownedSteps_.back().get());
    ownedSteps_.push_back(
        std::make_unique<PortalStep>(*ContextRegistry::registered(contextKey::portal)));
    mainSteps_->append(ownedSteps_.back().get());
    return gpu::S_OK;
}

// Called when the device is created or restored, as the back buffer may then have a new size, and
// on each render for fresh statistics.
void EngineHost::updateDisplayInfo() const {
    DisplayInfo& display = DisplayInfo::instance();
    display.width = static_cast<std::int32_t>(backBufferDesc_.Width);
    display.height = static_cast<std::int32_t>(backBufferDesc_.Height);
    display.frameStats = frameStats_;
    display.deviceStats = deviceStats_;
}

void EngineHost::rebindEffects() const {
    if (RenderContext* context = ContextRegistry::registered(contextKey::render))
        context->rebindEffects();
}

HRESULT EngineHost::onDeviceCreated() {
    // Set before the font and the resources hear of the device, so that it can be looked up while
    // they make their objects; onDeviceDeleted() clears it last for the same reason.
    setCurrentDevice(device());
    if (RenderContext* context = ContextRegistry::registered(contextKey::render))
        context->setDrawsGrouped(device()->PrefersGroupedDraws());
    font_.onDeviceCreated(device());
    updateDisplayInfo();
    if (deviceResources_)
        deviceResources_->onDeviceCreated();
    // Comes after deviceResources_ has been notified, because the effect bundle is one of its
    // members.
    rebindEffects();
    return gpu::S_OK;
}

HRESULT EngineHost::onDeviceRestored() {
    font_.onDeviceRestored();
    updateDisplayInfo();
    if (deviceResources_)
        deviceResources_->onDeviceRestored();
    return gpu::S_OK;
}

HRESULT EngineHost::onDeviceInvalidated() {
    font_.onDeviceInvalidated();
    if (deviceResources_)
        deviceResources_->onDeviceInvalidated();
    return gpu::S_OK;
}

HRESULT EngineHost::onDeviceDeleted() {
    font_.onDeviceDeleted();
    if (deviceResources_)
        deviceResources_->onDeviceDeleted();
    setCurrentDevice(nullptr);
    return gpu::S_OK;
}

HRESULT EngineHost::onRender() {
    // The clock and the display record are brought up to date before the steps run, so the steps
    // find this frame's values.
    FrameClock::instance().advance(time_, elapsedTime_);
    updateDisplayInfo();
    if (mainSteps_)
        mainSteps_->run();
    return gpu::S_OK;
}

HRESULT EngineHost::onShutdown() {
    // The list holds plain pointers to the bundles and the vertex buffer manager, so it goes
    // before they are destroyed.
    if (deviceResources_)
        deviceResources_->clear();
    deviceResources_.reset();
    if (reloadables_)
        reloadables_->clear();
    reloadables_.reset();

    // Skipped when there is no registry, for instance when start-up failed before onInit() made
    // one.
    if (ContextRegistry::pointer()) {
        // The contexts go before the things they were built on: the render context before the
        // effect bundle, the portal context before viewSteps_.
        delete ContextRegistry::registered(contextKey::render);
        delete ContextRegistry::registered(contextKey::vis);
        delete ContextRegistry::registered(contextKey::portal);
        delete ContextRegistry::registered(contextKey::coll);
        delete ContextRegistry::registered(contextKey::dynavb);
        ContextRegistry::destroy();
    }
    DisplayInfo::destroy();

    TextureBundle::destroy();
    MeshBundle::destroy();
    EffectBundle::destroy();
    VertexDeclBundle::destroy();
    SharedTextureBundle::destroy();
    IndexBufferBundle::destroy();
    ScriptBundle::destroy();
    CollisionMeshBundle::destroy();

    // The lists still point at these steps, but neither list is run again before it is released.
    ownedSteps_.clear();
    mainSteps_.reset();
    viewSteps_.reset();
    FrameClock::destroy();

    // The "system" channel must not keep a renderer that is about to go.
    ConsoleChannel& system = Console::getInstance().getChannel("system");
    // Detaches only a renderer owned by this host; one that other code has set on the channel
    // stays.
    for (const auto& screenText : screenTexts_)
        if (system.renderer() == screenText.get())
            system.setRenderer(nullptr);
    screenTexts_.clear();
    return gpu::S_OK;
}

void EngineHost::reloadBundles() {
    if (!reloadables_) {
        return;
    }
    try {
        reloadables_->reloadAll();
    } catch (const EBaseError&) {
        // A reload that fails midway may already have replaced some effects, so they are rebound
        // before the error passes on.
        rebindEffects();
        throw;
    }
    rebindEffects();
}

std::intptr_t EngineHost::windowProc(os::Window* window, std::uint32_t message,
                                     std::uintptr_t wParam, std::intptr_t lParam) {
    // F5 acts on release, and only when its press was seen here too. Holding the key repeats
    // WM_KEYDOWN but merely sets the flag again, so it leads to one reload.
    if (message == WM_KEYDOWN && wParam == VK_F5)
        f5Down_ = true;
    if (message == WM_KEYUP && wParam == VK_F5) {
        if (f5Down_) {
            reloadBundles();
        }
        f5Down_ = false;
    }
    // The F5 messages are passed on to the base class like the others.
    return DeviceApp::windowProc(window, message, wParam, lParam);
}

} // namespace trelis
