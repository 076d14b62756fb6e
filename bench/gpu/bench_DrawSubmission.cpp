// Draw submission through the device API: per draw the states an effect pass sets and
// one indexed triangle-list draw (with transform, also the program's matrix uniform, as a
// renderable's world matrix is set), on the OpenGL backend (headless, Mesa) and on the
// recording backend (without its call log, so the layer itself is measured). Reported
// as draws per second (items_per_second).

#include "bench/gpu/DrawScene.h"
#include "platform/gpu/System.h"
#include "platform/gpu/gl/GlSystem.h"
#include "platform/gpu/gl/OffscreenWindow.h"
#include "platform/gpu/recording/RecordingBackend.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using namespace gpu;

// Submits draws in scenes of 1000, presenting between them as a frame would.
// alternate: the cull state changes on every draw; otherwise it stays the same, which
// the GL device's state cache turns into no GL call. transform: each draw sets the
// program's 4 x 4 matrix first.
void submitDraws(benchmark::State& state, Device& device) {
    const bool alternate = state.range(0) != 0;
    const bool transform = state.range(1) != 0;
    float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    bench::DrawScene scene(device);
    if (!scene.ready()) {
        state.SkipWithError("could not make the draw's resources");
        return;
    }
    device.Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
    device.BeginScene();
    std::uint32_t draws = 0;
    for (auto _ : state) {
        const std::uint32_t cull = alternate && (draws & 1) ? D3DCULL_CW : D3DCULL_CCW;
        matrix[12] = static_cast<float>(draws % 2) * 0.01f;
        if ((transform && FAILED(scene.setTransform(matrix))) || FAILED(scene.submit(cull))) {
            state.SkipWithError("draw failed");
            break;
        }
        if (++draws % 1000 == 0) {
            device.EndScene();
            device.Present(nullptr, nullptr, nullptr, nullptr);
            device.BeginScene();
        }
    }
    device.EndScene();
    device.Present(nullptr, nullptr, nullptr, nullptr);
    state.SetItemsProcessed(static_cast<std::int64_t>(draws));
}

D3DPRESENT_PARAMETERS windowedParameters() {
    D3DPRESENT_PARAMETERS parameters;
    parameters.Windowed = true;
    parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    return parameters;
}

void BM_GlDrawSubmission(benchmark::State& state) {
    unsetenv("DISPLAY");
    auto window = gl::OffscreenWindow::create(256, 256);
    auto system = Ref<System>::adopt(gl::createSystem(D3D_SDK_VERSION));
    D3DPRESENT_PARAMETERS parameters = windowedParameters();
    Ref<Device> device;
    if (!window || !system ||
        FAILED(system->CreateDevice(0, D3DDEVTYPE_HAL, window.get(),
                                    D3DCREATE_HARDWARE_VERTEXPROCESSING, &parameters,
                                    device.put()))) {
        state.SkipWithError("no headless OpenGL device");
        return;
    }
    submitDraws(state, *device);
}
BENCHMARK(BM_GlDrawSubmission)
    ->ArgNames({"alternate", "transform"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1});

void BM_RecordingDrawSubmission(benchmark::State& state) {
    recording::RecordingBackend backend;
    backend.log().setEnabled(false);
    recording::RecordingWindow window(256, 256);
    auto system = Ref<System>::adopt(backend.createSystem());
    D3DPRESENT_PARAMETERS parameters = windowedParameters();
    Ref<Device> device;
    if (FAILED(system->CreateDevice(0, D3DDEVTYPE_HAL, &window, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                    &parameters, device.put()))) {
        state.SkipWithError("no recording device");
        return;
    }
    submitDraws(state, *device);
}
BENCHMARK(BM_RecordingDrawSubmission)
    ->ArgNames({"alternate", "transform"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1});

} // namespace
