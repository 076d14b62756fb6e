#pragma once

#include "engine/catalog/DeviceCatalog.h"
#include "engine/catalog/DeviceSettings.h"
#include "engine/framework/CursorImage.h"
#include "engine/framework/DeviceAppError.h"
#include "engine/framework/DeviceAppSettings.h"
#include "engine/framework/WindowMessage.h"
#include "platform/gpu/Caps.h"
#include "platform/gpu/Device.h"
#include "platform/gpu/DeviceTypes.h"
#include "platform/gpu/Ref.h"
#include "platform/gpu/Result.h"
#include "platform/gpu/System.h"
#include "platform/os/Rect.h"

#include <cstdint>
#include <functional>
#include <string>

namespace os {
class Window;
}

namespace trelis {

class DeviceSettingsControls;
class OwnWindowHost;

// Base of anything that draws with the device layer into one window: owns the
// system and the device, picks the device settings from the catalog, creates,
// resets and releases the device around a fixed order of notifications, times
// frames, keeps the two statistics texts and shows its own failures in message
// boxes. Given no window, it makes and runs one of its own (own-window mode).
class DeviceApp {
public:
    // Makes the system object for an SDK version, or null (the stand-in for the
    // platform's system factory).
    using SystemFactory = std::function<gpu::System*(std::uint32_t sdkVersion)>;

    // Windowed, inactive (paused once) until create succeeds.
    explicit DeviceApp(DeviceAppSettings settings = {});

    virtual void applyWindowStyle();
    virtual void updateFrameStats();
    // Asked for each vertex processing type; a negative result refuses it.
    virtual gpu::HRESULT acceptDevice(const gpu::D3DCAPS9& caps, std::uint32_t behaviorFlags,
                                      gpu::D3DFORMAT backBufferFormat);
    virtual gpu::HRESULT onInit();
    virtual gpu::HRESULT onDeviceCreated();
    virtual gpu::HRESULT onDeviceRestored();
    virtual gpu::HRESULT onDeviceInvalidated();
    virtual gpu::HRESULT onDeviceDeleted();
    virtual gpu::HRESULT onShutdown();
    virtual gpu::HRESULT onRender();
    // Enumerates, chooses the settings, initialises and creates the device;
    // 0 or the failure code after it has been shown.
    virtual gpu::HRESULT create(const SystemFactory& createSystem);
    // Own-window mode: runs the message loop until quit; returns the quit code.
    virtual int run();
    // Own-window mode: handles one message of the device window.
    virtual std::intptr_t windowProc(os::Window* window, std::uint32_t message,
                                     std::uintptr_t wParam, std::intptr_t lParam);
    virtual void pause(bool paused);
    virtual ~DeviceApp();

    DeviceApp(const DeviceApp&) = delete;
    DeviceApp& operator=(const DeviceApp&) = delete;

    gpu::HRESULT renderFrame();
    gpu::HRESULT handleSizeChange();
    void cleanupAll();
    gpu::HRESULT showError(gpu::HRESULT code, ErrorKind kind);
    void releaseDevice();

    // Own-window mode: the platform's window and messages (not owned); the
    // settings dialog's controls (not owned; without them the dialog counts as
    // cancelled).
    void setOwnWindowHost(OwnWindowHost* host) { ownWindowHost_ = host; }
    void setSettingsControls(DeviceSettingsControls* controls) { settingsControls_ = controls; }

    bool active() const { return active_; }
    bool windowed() const { return windowed_; }
    bool deviceLost() const { return deviceLost_; }
    int pauseCount() const { return pauseCount_; }
    gpu::Device* device() const { return device_.get(); }
    gpu::System* system() const { return system_.get(); }
    const DeviceAppSettings& appSettings() const { return appSettings_; }
    const DeviceCatalog& catalog() const { return catalog_; }
    const DeviceSettings& settings() const { return settings_; }
    const gpu::D3DPRESENT_PARAMETERS& presentParameters() const { return presentParameters_; }
    const gpu::D3DSURFACE_DESC& backBufferDesc() const { return backBufferDesc_; }
    const gpu::D3DCAPS9& deviceCaps() const { return caps_; }
    std::uint32_t behaviorFlags() const { return behaviorFlags_; }
    const std::string& deviceStats() const { return deviceStats_; }
    const std::string& frameStats() const { return frameStats_; }
    double time() const { return time_; }
    double elapsedTime() const { return elapsedTime_; }
    float framesPerSecond() const { return framesPerSecond_; }
    os::Window* deviceWindow() const { return deviceWindow_; }

protected:
    DeviceCatalog catalog_;
    DeviceSettings settings_;

    bool windowed_ = true;
    bool active_ = false;
    bool deviceLost_ = false;
    bool minimized_ = false;
    bool maximized_ = false;
    bool ignoreSizeChange_ = false;
    bool deviceObjectsCreated_ = false;
    bool deviceObjectsRestored_ = false;

    gpu::D3DPRESENT_PARAMETERS presentParameters_;
    os::Window* deviceWindow_ = nullptr;
    os::Window* focusWindow_ = nullptr;

    gpu::D3DCAPS9 caps_;
    gpu::D3DSURFACE_DESC backBufferDesc_;
    std::uint32_t behaviorFlags_ = 0;

    std::uint32_t windowStyle_ = 0;
    os::Rect windowBounds_;
    os::Rect clientRect_;

    double time_ = 0.0;
    double elapsedTime_ = 0.0;
    float framesPerSecond_ = 0.0f;
    std::string deviceStats_; // at most 89 characters
    std::string frameStats_;  // at most 89 characters

private:
    gpu::HRESULT chooseInitialSettings();
    bool findBestWindowedSettings(bool requireHal, bool requireRef);
    bool findBestFullscreenSettings(bool requireHal, bool requireRef);
    gpu::HRESULT initializeDevice();
    void buildPresentParameters();
    gpu::HRESULT resetDevice();
    gpu::HRESULT toggleFullscreen();
    gpu::HRESULT selectNewDevice();
    // Back to the window after a switch away from it failed: windowed again, the window
    // style and bounds restored.
    void returnToWindow();
    // A switch of mode or device failed: back to the window and the failure shown as one
    // the program must exit on.
    gpu::HRESULT switchFailed(gpu::HRESULT result);
    // Makes the cursor the device's cursor: mask pixels transparent, the others
    // their colour with full alpha.
    static gpu::HRESULT setDeviceCursor(gpu::Device* device, const CursorImage& cursor);
    void buildDeviceStats(const DeviceModeSettings& block);
    void readBackBufferDesc();
    void updateCursor();
    void restoreWindowBounds();

    const DeviceAppSettings appSettings_;
    gpu::Ref<gpu::System> system_;
    gpu::Ref<gpu::Device> device_;
    int pauseCount_ = 0;
    bool fatalErrorShown_ = false;
    int frameCount_ = 0;
    double lastStatsTime_ = 0.0;
    bool closing_ = false;
    bool ownWindow_ = false;
    OwnWindowHost* ownWindowHost_ = nullptr;
    DeviceSettingsControls* settingsControls_ = nullptr;
};

} // namespace trelis
