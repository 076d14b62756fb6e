/*
 * Runs a Direct3D application's life: it picks a device and mode, creates the device, renders
 * frames from the message loop and recovers from loss, resizing and mode switches. create() fills
 * settings_ from the catalog, and initializeDevice() turns the current block into present
 * parameters and a device. The hooks nest, created around restored and invalidated before deleted,
 * with two flags recording which are in force. A reset repeats just the inner pair. windowProc()
 * drives the switches and pauses, and WM_CLOSE tears everything down, the device before the system
 * object.
 */
#include "engine/framework/DeviceApp.h"

#include "engine/catalog/DeviceNames.h"
#include "engine/catalog/VertexProcessing.h"
#include "engine/dialog/DeviceSettingsControls.h"
#include "engine/dialog/DeviceSettingsDialog.h"
#include "engine/framework/FrameTimer.h"
#include "engine/framework/OwnWindowHost.h"
#include "platform/gpu/Surface.h"
#include "platform/os/MessageBoxService.h"
#include "platform/os/Window.h"
#include "platform/os/WindowStyle.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

namespace trelis {

using namespace gpu;

namespace {

// Visits the catalog's format combinations of the device types asked for, adapter by
// adapter (onAdapter first for each), until visit returns true.
template <class OnAdapter, class Visit>
void walkCombinations(const DeviceCatalog& catalog, bool requireHal, bool requireRef,
                      OnAdapter onAdapter, Visit visit) {
    // With both flags off every device type is visited; with both on none is, since a device
    // cannot be HAL and REF at once. The return inside the innermost loop ends the whole walk, so
    // a visitor stops the search as soon as it has found its ideal.
    for (const auto& adapter : catalog.adapters()) {
        onAdapter(*adapter);
        for (const auto& device : adapter->deviceRecords) {
            if ((requireHal && device->deviceType != D3DDEVTYPE_HAL) ||
                (requireRef && device->deviceType != D3DDEVTYPE_REF))
                continue;
            for (const auto& combination : device->formatCombinations)
                if (visit(*adapter, *device, *combination))
                    return;
        }
    }
}

constexpr std::size_t kStatsLength = 89;

FrameTimer& timer() {
    return FrameTimer::instance();
}

std::string cut(std::string text, std::size_t length) {
    if (text.size() > length)
        text.resize(length);
    return text;
}

// Fills a mode block with the chosen combination and the first of each of its choices.
void chooseCombination(DeviceModeSettings& block, const AdapterRecord* adapter,
                       const DeviceRecord* device, const FormatCombination* combination,
                       const D3DDISPLAYMODE& displayMode, bool usesDepthBuffer) {
    // The block keeps plain pointers to the catalog's records, so those records must stay alive
    // and in place for as long as the settings are used.
    block.adapter = adapter;
    block.device = device;
    block.combination = combination;
    block.displayMode = displayMode;
    // front() needs a non-empty list. The depth list is read only when depth is wanted, so it may
    // be empty otherwise, but the multisample and vertex processing lists below must always have
    // an entry.
    if (usesDepthBuffer)
        block.depthStencilFormat = combination->depthStencilFormats.front();
    block.multiSampleType = combination->multiSampleTypes.front();
    block.multiSampleQuality = 0;
    block.vertexProcessing = combination->vertexProcessingTypes.front();
}

} // namespace

// Starts with a pause count of 1, so the application is inactive until create() succeeds and takes
// that pause back. If create() fails, the count stays up and no frame is rendered.
DeviceApp::DeviceApp(DeviceAppSettings settings) : appSettings_(std::move(settings)) {
    pause(true);
}

DeviceApp::~DeviceApp() = default;

// Reads windowed_, so callers set that first. Leaving fullscreen puts back the style last saved in
// windowStyle_, while fullscreen uses a borderless popup.
void DeviceApp::applyWindowStyle() {
    if (!deviceWindow_)
        return;
    if (windowed_)
        deviceWindow_->setStyle(windowStyle_);
    else
        deviceWindow_->setStyle(os::WS_POPUP | os::WS_VISIBLE | os::WS_SYSMENU);
}

HRESULT DeviceApp::acceptDevice(const D3DCAPS9&, std::uint32_t, D3DFORMAT) {
    return S_OK;
}
HRESULT DeviceApp::onInit() {
    return S_OK;
}
HRESULT DeviceApp::onDeviceCreated() {
    return S_OK;
}
HRESULT DeviceApp::onDeviceRestored() {
    return S_OK;
}
HRESULT DeviceApp::onDeviceInvalidated() {
    return S_OK;
}
HRESULT DeviceApp::onDeviceDeleted() {
    return S_OK;
}
HRESULT DeviceApp::onShutdown() {
    return S_OK;
}
HRESULT DeviceApp::onRender() {
    return S_OK;
}

HRESULT DeviceApp::create(const SystemFactory& createSystem) {
    system_ = Ref<System>::adopt(createSystem ? createSystem(D3D_SDK_VERSION) : nullptr);
    if (!system_)
        return showError(D3DAPPERR_NODIRECT3D, ErrorKind::MustExit);

    // Drops the system object before reporting, so a failed create() leaves none behind. The code
    // passes through showError() unchanged and becomes the return value.
    auto fail = [this](HRESULT code) {
        system_.reset();
        return showError(code, ErrorKind::MustExit);
    };

    catalog_.setSystem(system_.get());
    // The filter has to be installed before enumerate(), which is when the catalog can ask the
    // application about each device. The catalog's vertex processing value is translated into
    // creation flags first, because acceptDevice() expects those.
    catalog_.setAcceptDevice(
        [this](const D3DCAPS9& caps, std::uint32_t vertexProcessing, D3DFORMAT backBuffer) {
            return acceptDevice(caps, behaviorFlagsOf(vertexProcessing), backBuffer) >= 0;
        });
    HRESULT result = catalog_.enumerate();
    if (FAILED(result))
        return fail(result);

    // A window supplied beforehand is kept. ownWindow_ is set only for one made here, and it
    // decides later whether this class may move, show and destroy the window.
    if (!deviceWindow_ && ownWindowHost_) {
        deviceWindow_ = ownWindowHost_->createWindow(appSettings_.windowTitle, appSettings_.width,
                                                     appSettings_.height,
                                                     os::WS_OVERLAPPEDWINDOW | os::WS_VISIBLE);
        ownWindow_ = deviceWindow_ != nullptr;
    }
    if (!deviceWindow_)
        return fail(E_FAIL);
    if (!focusWindow_)
        focusWindow_ = deviceWindow_;

    // These three are the windowed state to return to after fullscreen. They must be read before
    // the settings are chosen, since the windowed size comes from clientRect_.
    windowStyle_ = deviceWindow_->style();
    windowBounds_ = deviceWindow_->windowRect();
    clientRect_ = deviceWindow_->clientRect();

    result = chooseInitialSettings();
    if (FAILED(result))
        return fail(result);

    // The clock starts here although the pause count is still 1, so it is already running during
    // onInit() and device creation.
    timer().execute(FrameTimer::Command::Start);

    result = onInit();
    if (FAILED(result))
        return fail(result);

    result = initializeDevice();
    if (FAILED(result))
        return fail(result);

    pause(false);
    return S_OK;
}

HRESULT DeviceApp::chooseInitialSettings() {
    // Both searches run so that both mode blocks are filled and a later toggle has a target. Each
    // success also sets fullscreenIndex, and the windowed search comes last, so windowed wins by
    // default. The test below switches back to fullscreen when it was asked for or is the only
    // mode found.
    const bool foundFullscreen = findBestFullscreenSettings(false, false);
    const bool foundWindowed = findBestWindowedSettings(false, false);
    if (foundFullscreen && (appSettings_.startFullscreen || !foundWindowed))
        settings_.fullscreenIndex = DeviceSettings::kFullscreen;
    return foundFullscreen || foundWindowed ? S_OK : D3DAPPERR_NOCOMPATIBLEDEVICES;
}

bool DeviceApp::findBestWindowedSettings(bool requireHal, bool requireRef) {
    D3DDISPLAYMODE desktop;
    system_->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &desktop);

    const AdapterRecord* bestAdapter = nullptr;
    const DeviceRecord* bestDevice = nullptr;
    const FormatCombination* best = nullptr;
    walkCombinations(
        catalog_, requireHal, requireRef, [](const AdapterRecord&) {},
        [&](const AdapterRecord& adapter, const DeviceRecord& device,
            const FormatCombination& combination) {
            // A windowed device shares the desktop, so only combinations in the desktop's current
            // format qualify.
            if (!combination.windowed || combination.adapterFormat != desktop.Format)
                return false;
            const bool hal = device.deviceType == D3DDEVTYPE_HAL;
            // Ideal means a HAL device whose back buffer needs no format conversion, and it ends
            // the walk. Otherwise the first match is kept and replaced only when a HAL device
            // follows a non-HAL one. For example, with REF, then HAL with a differing back buffer,
            // then HAL with a matching one, each replaces the one before.
            const bool ideal = hal && combination.backBufferFormat == combination.adapterFormat;
            if (!best || (bestDevice->deviceType != D3DDEVTYPE_HAL && hal) || ideal) {
                bestAdapter = &adapter;
                bestDevice = &device;
                best = &combination;
            }
            return ideal;
        });
    if (!best)
        return false;

    settings_.fullscreenIndex = DeviceSettings::kWindowed;
    DeviceModeSettings& block = settings_.modes[0];
    chooseCombination(block, bestAdapter, bestDevice, best, desktop,
                      catalog_.requirements.usesDepthBuffer);
    block.presentInterval = best->presentIntervals.front();
    settings_.windowedWidth = clientRect_.width();
    settings_.windowedHeight = clientRect_.height();
    return true;
}

bool DeviceApp::findBestFullscreenSettings(bool requireHal, bool requireRef) {
    const AdapterRecord* bestAdapter = nullptr;
    const DeviceRecord* bestDevice = nullptr;
    const FormatCombination* best = nullptr;
    D3DDISPLAYMODE bestDesktop;
    D3DDISPLAYMODE desktop;
    walkCombinations(
        catalog_, requireHal, requireRef,
        [&](const AdapterRecord& adapter) {
            // Each adapter can show a different desktop mode, so it is read again before that
            // adapter's combinations are judged.
            system_->GetAdapterDisplayMode(adapter.adapterOrdinal, &desktop);
        },
        [&](const AdapterRecord& adapter, const DeviceRecord& device,
            const FormatCombination& combination) {
            if (combination.windowed)
                return false;
            const bool hal = device.deviceType == D3DDEVTYPE_HAL;
            const bool onDesktopFormat = combination.adapterFormat == desktop.Format;
            const bool ideal =
                hal && onDesktopFormat && combination.backBufferFormat == combination.adapterFormat;
            // A candidate replaces the best one if it is the first, if it is HAL and the best is
            // not, if it is HAL and brings the desktop's format where the best lacks it, or if it
            // is ideal. The desktop mode is saved with it, because the loop variable moves on to
            // the next adapter.
            if (!best || (bestDevice->deviceType != D3DDEVTYPE_HAL && hal) ||
                (hal && best->adapterFormat != desktop.Format && onDesktopFormat) || ideal) {
                bestAdapter = &adapter;
                bestDevice = &device;
                best = &combination;
                bestDesktop = desktop;
            }
            return ideal;
        });
    if (!best)
        return false;

    D3DDISPLAYMODE chosen;
    // Looks for the mode closest to the desktop's. With a desktop of 1920x1080 at 60 Hz, that
    // exact mode ends the search. Without it, 1920x1080 at 75 Hz beats the same size at 50 Hz, and
    // 1920x1200 is held only until a mode of the full desktop size turns up.
    for (const D3DDISPLAYMODE& mode : bestAdapter->displayModes) {
        if (mode.Format != best->adapterFormat)
            continue;
        if (mode.Width == bestDesktop.Width && mode.Height == bestDesktop.Height &&
            mode.RefreshRate == bestDesktop.RefreshRate) {
            chosen = mode;
            break;
        }
        const bool chosenHasDesktopSize =
            chosen.Width == bestDesktop.Width && chosen.Height == bestDesktop.Height;
        if (mode.Width == bestDesktop.Width && mode.Height == bestDesktop.Height &&
            (!chosenHasDesktopSize || mode.RefreshRate > chosen.RefreshRate))
            chosen = mode;
        else if (mode.Width == bestDesktop.Width && !chosenHasDesktopSize)
            chosen = mode; // never trades a mode of the desktop's size for one of its width only
        else if (chosen.Width == 0)
            chosen = mode;
    }

    settings_.fullscreenIndex = DeviceSettings::kFullscreen;
    DeviceModeSettings& block = settings_.modes[1];
    chooseCombination(block, bestAdapter, bestDevice, best, chosen,
                      catalog_.requirements.usesDepthBuffer);
    block.presentInterval = D3DPRESENT_INTERVAL_DEFAULT;
    return true;
}

// Rebuilds the whole structure from the current block, so settings_ and clientRect_ must be up to
// date. The size comes from the window's client area when windowed and from the chosen display
// mode when fullscreen; a windowed device must pass a refresh rate of 0.
void DeviceApp::buildPresentParameters() {
    const DeviceModeSettings& block = settings_.current();
    const bool usesDepth = catalog_.requirements.usesDepthBuffer;
    presentParameters_ = {};
    presentParameters_.Windowed = settings_.fullscreenIndex == DeviceSettings::kWindowed;
    presentParameters_.BackBufferCount = 1;
    presentParameters_.MultiSampleType = block.multiSampleType;
    presentParameters_.MultiSampleQuality = block.multiSampleQuality;
    presentParameters_.SwapEffect = D3DSWAPEFFECT_DISCARD;
    presentParameters_.EnableAutoDepthStencil = usesDepth;
    presentParameters_.hDeviceWindow = deviceWindow_;
    if (usesDepth) {
        presentParameters_.Flags = D3DPRESENTFLAG_DISCARD_DEPTHSTENCIL;
        presentParameters_.AutoDepthStencilFormat = block.depthStencilFormat;
    } else {
        presentParameters_.Flags = 0;
    }
    if (presentParameters_.Windowed) {
        presentParameters_.BackBufferWidth = static_cast<std::uint32_t>(clientRect_.width());
        presentParameters_.BackBufferHeight = static_cast<std::uint32_t>(clientRect_.height());
        presentParameters_.FullScreen_RefreshRateInHz = 0;
    } else {
        presentParameters_.BackBufferWidth = block.displayMode.Width;
        presentParameters_.BackBufferHeight = block.displayMode.Height;
        presentParameters_.FullScreen_RefreshRateInHz = block.displayMode.RefreshRate;
    }
    presentParameters_.BackBufferFormat = block.combination->backBufferFormat;
    presentParameters_.PresentationInterval = block.presentInterval;
}

void DeviceApp::buildDeviceStats(const DeviceModeSettings& block) {
    const D3DDEVTYPE type = block.device->deviceType;
    const bool hal = type == D3DDEVTYPE_HAL;
    std::string text = type == D3DDEVTYPE_HAL ? "HAL" : type == D3DDEVTYPE_REF ? "REF" : "SW";
    // A pure device also carries the hardware flag, so the pair is tested before the hardware flag
    // alone; otherwise "pure" would never be shown. A HAL device with hardware processing gives
    // "HAL (hw vp): " and the adapter's description, cut to 89 characters.
    if ((behaviorFlags_ & D3DCREATE_HARDWARE_VERTEXPROCESSING) &&
        (behaviorFlags_ & D3DCREATE_PUREDEVICE))
        text += hal ? " (pure hw vp)" : " (simulated pure hw vp)";
    else if (behaviorFlags_ & D3DCREATE_HARDWARE_VERTEXPROCESSING)
        text += hal ? " (hw vp)" : " (simulated hw vp)";
    else if (behaviorFlags_ & D3DCREATE_MIXED_VERTEXPROCESSING)
        text += hal ? " (mixed vp)" : " (simulated mixed vp)";
    else if (behaviorFlags_ & D3DCREATE_SOFTWARE_VERTEXPROCESSING)
        text += " (sw vp)";
    if (hal)
        text += std::string(": ") + block.adapter->identifier.Description;
    deviceStats_ = cut(std::move(text), kStatsLength);
}

void DeviceApp::readBackBufferDesc() {
    Ref<Surface> backBuffer;
    // If the buffer cannot be fetched, the earlier description stays. The local reference is
    // released on return, which matters because Reset() fails while a back buffer reference is
    // held.
    if (SUCCEEDED(device_->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, backBuffer.put())) &&
        backBuffer)
        backBuffer->GetDesc(&backBufferDesc_);
}

void DeviceApp::updateCursor() {
    if (!windowed_ && appSettings_.showCursorWhenFullscreen && ownWindowHost_) {
        setDeviceCursor(device_.get(), ownWindowHost_->classCursor());
        device_->ShowCursor(true);
    }
}

void DeviceApp::returnToWindow() {
    windowed_ = true;
    settings_.fullscreenIndex = DeviceSettings::kWindowed;
    applyWindowStyle();
    restoreWindowBounds();
}

// Goes back to the window first, so the message box is not hidden behind a fullscreen device.
// Running out of video memory keeps its own code, and other failures are reported as a failed
// reset.
HRESULT DeviceApp::switchFailed(HRESULT result) {
    if (!windowed_)
        returnToWindow();
    return showError(result == D3DERR_OUTOFVIDEOMEMORY ? result : D3DAPPERR_RESETFAILED,
                     ErrorKind::MustExit);
}

void DeviceApp::restoreWindowBounds() {
    if (!ownWindow_)
        return;
    deviceWindow_->setWindowRect(windowBounds_);
    deviceWindow_->show(true);
}

// Creates the device for the current mode block and takes it through the created and restored
// hooks. Requires that no device is held, so callers release the old one first. On failure it may
// call itself once more with the reference device.
HRESULT DeviceApp::initializeDevice() {
    const DeviceModeSettings& block = settings_.current();
    windowed_ = settings_.fullscreenIndex == DeviceSettings::kWindowed;
    applyWindowStyle();
    buildPresentParameters();

    // A null reference device accepts calls but renders nothing, so the user is warned and
    // creation goes on.
    if (block.device->caps.PrimitiveMiscCaps & D3DPMISCCAPS_NULLREFERENCE)
        showError(D3DAPPERR_NULLREFDEVICE, ErrorKind::Continue);

    // Remembered now because the fallback search below may overwrite the block that this reference
    // points to.
    const bool wasHal = block.device->deviceType == D3DDEVTYPE_HAL;
    // Direct3D 9 otherwise switches the calling thread's floating-point unit to single precision,
    // which would coarsen double calculations such as the timer's.
    const std::uint32_t flags = behaviorFlagsOf(block.vertexProcessing) | D3DCREATE_FPU_PRESERVE;
    HRESULT result =
        system_->CreateDevice(block.combination->adapterOrdinal, block.device->deviceType,
                              focusWindow_, flags, &presentParameters_, device_.put());
    if (SUCCEEDED(result)) {
        if (windowed_)
            restoreWindowBounds();
        // Capabilities, flags, statistics and the back buffer description are filled before the
        // hooks run, so onDeviceCreated() can already read them.
        device_->GetDeviceCaps(&caps_);
        behaviorFlags_ = flags;
        buildDeviceStats(block);
        readBackBufferDesc();
        updateCursor();

        result = onDeviceCreated();
        if (FAILED(result)) {
            // deviceObjectsCreated_ is still false, so releaseDevice() does not call the deleted
            // hook a second time. The hook must cope with objects that were only partly created.
            onDeviceDeleted();
            releaseDevice();
        } else {
            deviceObjectsCreated_ = true;
            result = onDeviceRestored();
            if (SUCCEEDED(result)) {
                deviceObjectsRestored_ = true;
                return S_OK;
            }
            // The restored flag was never set, so the invalidated hook is called by hand here.
            // releaseDevice() then adds the deleted hook, because the created flag is set.
            onDeviceInvalidated();
            releaseDevice();
        }
    }

    // A missing file would be missing on the reference device too, so those two codes skip the
    // fallback. wasHal limits the recursion: the retry runs on a REF device, so a second failure
    // is returned.
    if (result != D3DAPPERR_MEDIANOTFOUND && result != FILE_NOT_FOUND_RESULT && wasHal &&
        findBestWindowedSettings(false, true)) {
        returnToWindow();
        showError(result, ErrorKind::SwitchedToReference);
        return initializeDevice();
    }
    return result;
}

HRESULT DeviceApp::renderFrame() {
    if (!device_)
        return E_FAIL;
    if (deviceLost_) {
        // While the device is still lost the frame is skipped as a success, which keeps run() from
        // closing the application. D3DERR_DEVICENOTRESET means it can be reset now.
        const HRESULT level = device_->TestCooperativeLevel();
        if (FAILED(level)) {
            if (level == D3DERR_DEVICELOST)
                return S_OK;
            if (level != D3DERR_DEVICENOTRESET)
                return level;
            if (windowed_) {
                // The desktop's format may have changed while the device was lost, and the
                // windowed back buffer follows it. block is a reference, so the new mode is stored
                // in the settings too.
                DeviceModeSettings& block = settings_.current();
                system_->GetAdapterDisplayMode(block.adapter->adapterOrdinal, &block.displayMode);
                presentParameters_.BackBufferFormat = block.displayMode.Format;
            }
            // deviceLost_ stays set after a successful reset. The next call finds the cooperative
            // level good, clears the flag and renders.
            return resetDevice();
        }
        deviceLost_ = false;
    }

    const double time = timer().execute(FrameTimer::Command::ApplicationTime);
    const double elapsed = timer().execute(FrameTimer::Command::ElapsedTime);
    // With no time passed there is nothing to advance, and the hook is spared an elapsed time of
    // zero.
    if (elapsed == 0.0)
        return S_OK;
    time_ = time;
    elapsedTime_ = elapsed;

    const HRESULT result = onRender();
    if (FAILED(result))
        return result;
    updateFrameStats();
    // The loss is only noted here; the next renderFrame() call starts the recovery.
    if (device_->Present(nullptr, nullptr, nullptr, nullptr) == D3DERR_DEVICELOST)
        deviceLost_ = true;
    return S_OK;
}

// Resets the device with the present parameters as they stand, so callers change those first.
// Resources in the default pool must be gone before Reset(), hence the invalidated hook. Clearing
// the flag first keeps a later releaseDevice() from calling that hook again if Reset() fails.
HRESULT DeviceApp::resetDevice() {
    if (deviceObjectsRestored_) {
        deviceObjectsRestored_ = false;
        onDeviceInvalidated();
    }
    HRESULT result = device_->Reset(&presentParameters_);
    if (FAILED(result))
        return result;
    readBackBufferDesc();
    updateCursor();
    result = onDeviceRestored();
    if (FAILED(result)) {
        onDeviceInvalidated();
        return result;
    }
    deviceObjectsRestored_ = true;
    return S_OK;
}

HRESULT DeviceApp::handleSizeChange() {
    if (ignoreSizeChange_ || !deviceWindow_)
        return S_OK;
    const os::Rect old = clientRect_;
    // The bounds are saved even when the size is unchanged, so a plain move is remembered for the
    // return from fullscreen but costs no reset.
    windowBounds_ = deviceWindow_->windowRect();
    clientRect_ = deviceWindow_->clientRect();
    if (old.width() == clientRect_.width() && old.height() == clientRect_.height())
        return S_OK;

    pause(true);
    presentParameters_.BackBufferWidth = static_cast<std::uint32_t>(clientRect_.width());
    presentParameters_.BackBufferHeight = static_cast<std::uint32_t>(clientRect_.height());
    HRESULT result = S_OK;
    if (device_) {
        result = resetDevice();
        if (FAILED(result)) {
            if (result != D3DERR_OUTOFVIDEOMEMORY)
                result = D3DAPPERR_RESETFAILED;
            showError(result, ErrorKind::MustExit);
        }
    }
    pause(false);
    return result;
}

// Pauses nest, and each pause(true) needs its own pause(false). Opening a menu and then a dialog
// takes the count 0, 1, 2 and back: the clock stops at the first step, ignores the inner pair and
// restarts only when the count is 0 again.
void DeviceApp::pause(bool paused) {
    pauseCount_ += paused ? 1 : -1;
    active_ = pauseCount_ == 0;
    if (paused && pauseCount_ == 1)
        timer().execute(FrameTimer::Command::Stop);
    if (pauseCount_ == 0)
        timer().execute(FrameTimer::Command::Start);
}

// Undoes the hooks in reverse order, skipping those that never succeeded, and may be called
// without a device. Each flag is cleared before its hook, so none runs twice.
void DeviceApp::releaseDevice() {
    if (!device_)
        return;
    if (deviceObjectsRestored_) {
        deviceObjectsRestored_ = false;
        onDeviceInvalidated();
    }
    if (deviceObjectsCreated_) {
        deviceObjectsCreated_ = false;
        onDeviceDeleted();
    }
    // A count left over means something still holds the device, usually a resource that the hooks
    // did not release.
    if (device_.reset() > 0)
        showError(D3DAPPERR_NONZEROREFCOUNT, ErrorKind::MustExit);
}

void DeviceApp::cleanupAll() {
    releaseDevice();
    system_.reset();
    onShutdown();
}

void DeviceApp::updateFrameStats() {
    const double now = timer().execute(FrameTimer::Command::AbsoluteTime);
    ++frameCount_;
    // The text is rebuilt at most about once a second, with the rate averaged over the real
    // interval: 90 frames in 1.5 seconds give 60.00 fps.
    if (now - lastStatsTime_ <= 1.0)
        return;
    framesPerSecond_ = static_cast<float>(frameCount_ / (now - lastStatsTime_));
    frameCount_ = 0;
    lastStatsTime_ = now;

    const DeviceModeSettings& block = settings_.current();
    // One name is enough when the back buffer and the display share a format; otherwise both are
    // listed.
    std::string formats = backBufferDesc_.Format == block.displayMode.Format
                              ? formatName(backBufferDesc_.Format, false)
                              : "backbuf " + formatName(backBufferDesc_.Format, false) +
                                    ", adapter " + formatName(block.displayMode.Format, false);
    formats = cut(std::move(formats), 99);
    const std::string depth = catalog_.requirements.usesDepthBuffer
                                  ? " (" + formatName(block.depthStencilFormat, false) + ")"
                                  : "";
    std::string multiSample;
    if (block.multiSampleType == D3DMULTISAMPLE_NONMASKABLE)
        multiSample = " (Nonmaskable Multisample)";
    else if (block.multiSampleType >= D3DMULTISAMPLE_2_SAMPLES &&
             block.multiSampleType <= D3DMULTISAMPLE_16_SAMPLES)
        multiSample = " (" + std::to_string(block.multiSampleType) + "x Multisample)";

    char head[64];
    std::snprintf(head, sizeof head, "%.02f fps (%dx%d), ", framesPerSecond_,
                  static_cast<int>(backBufferDesc_.Width),
                  static_cast<int>(backBufferDesc_.Height));
    // Direct3D numbers the maskable multisample types by their sample count, so the value printed
    // above reads directly as "4x". The finished line is cut to 89 characters, losing its tail
    // first.
    frameStats_ = cut(head + formats + depth + multiSample, kStatsLength);
}

HRESULT DeviceApp::showError(HRESULT code, ErrorKind kind) {
    // After a fatal message no further box appears. This lets an inner function report the precise
    // failure while its caller reports a general one, and the user sees just the first.
    if (fatalErrorShown_)
        return code;
    std::string text = deviceAppErrorMessage(code);
    os::MessageBoxService& boxes = os::MessageBoxService::current();
    switch (kind) {
    case ErrorKind::MustExit:
        fatalErrorShown_ = true;
        text += "\n\nThis program will now exit.";
        boxes.show(text, appSettings_.windowTitle, os::MessageBoxIcon::Error);
        // The close is requested rather than carried out here, and the code is still returned, so
        // callers must go on handling the failure.
        if (deviceWindow_)
            deviceWindow_->requestClose();
        break;
    case ErrorKind::SwitchedToReference:
        text += "\n\nSwitching to the reference rasterizer,\na software device that implements the "
                "entire\n"
                "Direct3D feature set, but runs very slowly.";
        boxes.show(text, appSettings_.windowTitle, os::MessageBoxIcon::Warning);
        break;
    case ErrorKind::Continue:
        boxes.show(text, appSettings_.windowTitle, os::MessageBoxIcon::Warning);
        break;
    }
    return code;
}

// Builds a scratch surface of the cursor's size, fills it and hands it to the device. A cursor
// without usable pixels gives E_INVALIDARG before the device is touched.
HRESULT DeviceApp::setDeviceCursor(Device* device, const CursorImage& cursor) {
    const std::vector<std::uint32_t> pixels = cursor.argbPixels();
    if (pixels.empty())
        return E_INVALIDARG;
    const auto width = static_cast<std::uint32_t>(cursor.width);
    const auto height = static_cast<std::uint32_t>(cursor.imageHeight());

    Ref<Surface> surface;
    HRESULT result = device->CreateOffscreenPlainSurface(width, height, D3DFMT_A8R8G8B8,
                                                         D3DPOOL_SCRATCH, surface.put());
    if (FAILED(result))
        return result;
    D3DLOCKED_RECT locked;
    result = surface->LockRect(&locked, nullptr, 0);
    if (SUCCEEDED(result)) {
        // Copies row by row because the surface's pitch may exceed the row's own bytes. A 32-pixel
        // row has 128 bytes, and the next one starts at locked.Pitch.
        for (std::uint32_t y = 0; y < height; ++y)
            std::memcpy(static_cast<unsigned char*>(locked.pBits) +
                            static_cast<std::ptrdiff_t>(y) * locked.Pitch,
                        &pixels[static_cast<std::size_t>(y) * width],
                        width * sizeof(std::uint32_t));
        surface->UnlockRect();
        result =
            device->SetCursorProperties(static_cast<std::uint32_t>(cursor.hotSpotX),
                                        static_cast<std::uint32_t>(cursor.hotSpotY), surface.get());
    }
    return result;
}

HRESULT DeviceApp::toggleFullscreen() {
    pause(true);
    // Changing the style can bring size messages. Ignoring them keeps the saved windowed bounds
    // and client size intact and avoids a reset in the middle of the switch.
    ignoreSizeChange_ = true;
    const DeviceModeSettings& old = settings_.current();
    const std::uint32_t oldOrdinal = old.combination->adapterOrdinal;
    const D3DDEVTYPE oldType = old.device->deviceType;

    windowed_ = !windowed_;
    settings_.fullscreenIndex = windowed_ ? DeviceSettings::kWindowed : DeviceSettings::kFullscreen;
    applyWindowStyle();

    const DeviceModeSettings& next = settings_.current();
    HRESULT result;
    // A reset can change the mode but not the adapter or the device type. If both match, the
    // device and its created objects are kept; otherwise the device is released and made anew. A
    // block without a combination was never filled, so there is no mode to switch to.
    if (next.combination && next.combination->adapterOrdinal == oldOrdinal &&
        next.device->deviceType == oldType) {
        buildPresentParameters();
        result = resetDevice();
    } else if (next.combination) {
        releaseDevice();
        result = initializeDevice();
    } else {
        result = E_FAIL;
    }

    if (FAILED(result)) {
        ignoreSizeChange_ = false;
        return switchFailed(result);
    }
    ignoreSizeChange_ = false;
    if (windowed_)
        restoreWindowBounds();
    pause(false);
    return S_OK;
}

HRESULT DeviceApp::selectNewDevice() {
    // The settings dialog needs a visible desktop, so fullscreen is left first. If that fails, the
    // code is returned without opening the dialog.
    if (!windowed_) {
        const HRESULT left = toggleFullscreen();
        if (FAILED(left))
            return left;
    }
    if (!settingsControls_)
        return S_OK;
    DeviceSettingsDialog dialog(catalog_, settings_);
    if (dialog.run(*settingsControls_) != DeviceSettingsControls::kResultOK)
        return S_OK;

    // The dialog works from the settings passed to it, and its result is taken over only after OK.
    // The old device must be released before the new one is created from these settings.
    settings_ = dialog.settings();
    windowed_ = settings_.fullscreenIndex == DeviceSettings::kWindowed;
    releaseDevice();
    const HRESULT result = initializeDevice();
    if (FAILED(result))
        return switchFailed(result);
    return S_OK;
}

int DeviceApp::run() {
    if (!ownWindowHost_)
        return 0;
    for (;;) {
        WindowMessage message;
        // While active the loop only peeks, so an empty queue leads to a frame. While paused it
        // waits for a message instead of spinning. Messages are handled before frames, one per
        // pass.
        const bool received =
            active_ ? ownWindowHost_->peekMessage(message) : ownWindowHost_->waitMessage(message);
        if (received) {
            if (message.message == WM_QUIT)
                return static_cast<int>(message.wParam);
            windowProc(deviceWindow_, message.message, message.wParam, message.lParam);
            continue;
        }
        if (!active_)
            return 0; // nothing can arrive any more
        // A lost device can only be polled, so the loop slows to about ten tries a second.
        if (deviceLost_)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // A failed frame ends the application through the normal close path, which posts the
        // WM_QUIT that stops this loop.
        if (active_ && FAILED(renderFrame()))
            windowProc(deviceWindow_, WM_CLOSE, 0, 0);
    }
}

std::intptr_t DeviceApp::windowProc(os::Window* window, std::uint32_t message,
                                    std::uintptr_t wParam, std::intptr_t lParam) {
    switch (message) {
    case WM_PAINT:
        // The render loop is idle while paused, so an uncovered window is redrawn here. That needs
        // restored device objects.
        if (!active_ && windowed_ && device_ && deviceObjectsRestored_) {
            onRender();
            device_->Present(nullptr, nullptr, nullptr, nullptr);
        }
        break;
    case WM_SIZE:
        // Saved only while windowed. toggleFullscreen() clears windowed_ before it changes the
        // style, so the popup style never replaces the saved one.
        if (windowed_ && window)
            windowStyle_ = window->style();
        // Minimizing holds one pause, and minimized_ records it so that restoring or maximizing
        // gives back exactly that one. Sizes reported while dragging an ordinary window match no
        // branch and wait for WM_EXITSIZEMOVE, which saves a reset for each step.
        if (wParam == SIZE_MINIMIZED) {
            pause(true);
            minimized_ = true;
            maximized_ = false;
        } else if (wParam == SIZE_MAXIMIZED) {
            if (minimized_)
                pause(false);
            minimized_ = false;
            maximized_ = true;
            handleSizeChange();
        } else if (wParam == SIZE_RESTORED) {
            if (maximized_) {
                maximized_ = false;
                handleSizeChange();
            } else if (minimized_) {
                pause(false);
                minimized_ = false;
                handleSizeChange();
            }
        }
        break;
    case WM_ENTERSIZEMOVE:
    case WM_ENTERMENULOOP:
        pause(true);
        break;
    case WM_EXITMENULOOP:
        pause(false);
        break;
    case WM_EXITSIZEMOVE:
        pause(false);
        handleSizeChange();
        break;
    case WM_SETCURSOR:
        // Returning 1 marks the message as handled, so the window class cursor does not replace
        // the device's.
        if (active_ && !windowed_ && device_) {
            device_->ShowCursor(appSettings_.showCursorWhenFullscreen);
            return 1;
        }
        break;
    case WM_MOUSEMOVE:
        if (active_ && device_)
            device_->SetCursorPosition(lowWord(lParam), highWord(lParam), 0);
        break;
    case WM_NCHITTEST:
        if (!windowed_)
            return HTCLIENT;
        break;
    case WM_SYSCOMMAND:
        if (!windowed_) {
            // Windows uses the low four bits of this parameter internally, so they are masked off:
            // 0xF012 compares as 0xF010, which is SC_MOVE. The listed commands would disturb a
            // fullscreen display and are swallowed.
            switch (wParam & 0xFFF0u) {
            case SC_SIZE:
            case SC_MOVE:
            case SC_MAXIMIZE:
            case SC_KEYMENU:
            case SC_MONITORPOWER:
                return 1;
            default:
                break;
            }
        }
        break;
    case WM_POWERBROADCAST:
        if (wParam == PBT_APMQUERYSUSPEND || wParam == PBT_APMRESUMESUSPEND)
            return 1;
        break;
    case WM_COMMAND:
        if (wParam == IDM_CHANGEDEVICE) {
            // This outer pause holds the clock while the dialog is open; the pauses inside the
            // toggle nest within it.
            pause(true);
            selectNewDevice();
            pause(false);
        } else if (wParam == IDM_TOGGLEFULLSCREEN) {
            pause(true);
            const HRESULT result = toggleFullscreen();
            // If the toggle has already shown its own fatal message, showError() stays silent
            // here.
            if (FAILED(result))
                showError(D3DAPPERR_RESETFAILED, ErrorKind::MustExit);
            pause(false);
        } else if (wParam == IDM_EXIT) {
            windowProc(window, WM_CLOSE, 0, 0);
        }
        break;
    case WM_CLOSE:
        // Cleanup and window destruction can bring further messages, even another close request,
        // so the flag is set first and the teardown runs once.
        if (!closing_) {
            closing_ = true;
            cleanupAll();
            if (ownWindowHost_) {
                if (ownWindow_)
                    ownWindowHost_->destroyWindow();
                ownWindowHost_->postMessage({WM_QUIT, 0, 0});
            }
            // Later messages find no device window, so size changes and style updates return
            // early.
            deviceWindow_ = nullptr;
        }
        return 0;
    default:
        break;
    }
    return 0;
}

} // namespace trelis
