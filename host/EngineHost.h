#pragma once

#include "engine/console/ConsoleRenderer.h"
#include "engine/font/TextFont.h"
#include "engine/framework/DeviceApp.h"
#include "host/ControllerStep.h"

#include <memory>
#include <string>
#include <vector>

namespace trelis {

class DeviceResourceList;
class FrameStep;
class FrameStepList;
class ReloadableBundleList;
class ScreenTextRenderer;

// The one object through which the editor runs the engine: a device framework
// bound to the editor's viewport window, and the frame step that runs the
// editor controller. Its one-time initialisation builds the console outputs,
// the resource bundles, the dynamic vertex buffers, the device event lists, the
// registered contexts and the frame steps; it passes device events on to what
// holds device objects and renders one frame per redraw request.
class EngineHost : public DeviceApp, public ControllerStep {
public:
    // Runs the whole start-up on the viewport, device included. A failure
    // reported by a result code has been shown in a message box and leaves the
    // host inactive; an engine error raised while device objects are made
    // passes out after the host has released the device and shut down what it
    // built.
    EngineHost(os::Window* viewport, const SystemFactory& createSystem);
    ~EngineHost() override;

    // The controller's frame step (not owned), or none.
    void setController(FrameStep* controller) { controller_ = controller; }
    FrameStep* controller() const { return controller_; }

    gpu::HRESULT acceptDevice(const gpu::D3DCAPS9& caps, std::uint32_t behaviorFlags,
                              gpu::D3DFORMAT backBufferFormat) override;
    gpu::HRESULT onInit() override;
    gpu::HRESULT onDeviceCreated() override;
    gpu::HRESULT onDeviceRestored() override;
    gpu::HRESULT onDeviceInvalidated() override;
    gpu::HRESULT onDeviceDeleted() override;
    gpu::HRESULT onShutdown() override;
    gpu::HRESULT onRender() override;
    // F5 released after being pressed reloads the reloadable bundles and
    // rebinds the effects; every message then goes to the device framework.
    std::intptr_t windowProc(os::Window* window, std::uint32_t message, std::uintptr_t wParam,
                             std::intptr_t lParam) override;

    // Reads the reloadable bundles' files again (a file that fails keeps its previous
    // object), then rebinds the effects; the first failure passes out after both.
    void reloadBundles();

    const std::string& dataDirectory() const { return dataDirectory_; }
    TextFont& font() { return font_; }
    DeviceResourceList* deviceResources() const { return deviceResources_.get(); }
    ReloadableBundleList* reloadables() const { return reloadables_.get(); }
    FrameStepList* mainSteps() const { return mainSteps_.get(); }
    FrameStepList* viewSteps() const { return viewSteps_.get(); }
    const std::vector<std::unique_ptr<ScreenTextRenderer>>& screenTextRenderers() const {
        return screenTexts_;
    }

    // The process's console window (made by the first initialisation, kept
    // until the process ends).
    static ConsoleRenderer* consoleWindow();

protected:
    // As a frame step: the controller's step when one is set.
    void runControllerStep() override;

private:
    void updateDisplayInfo() const;
    void rebindEffects() const;

    FrameStep* controller_ = nullptr;
    std::string dataDirectory_ = "../data/";
    std::unique_ptr<DeviceResourceList> deviceResources_;
    std::unique_ptr<ReloadableBundleList> reloadables_;
    std::unique_ptr<FrameStepList> mainSteps_;
    std::unique_ptr<FrameStepList> viewSteps_;
    TextFont font_;
    std::vector<std::unique_ptr<ScreenTextRenderer>> screenTexts_;
    std::vector<std::unique_ptr<FrameStep>> ownedSteps_;
    bool f5Down_ = false;
};

} // namespace trelis
