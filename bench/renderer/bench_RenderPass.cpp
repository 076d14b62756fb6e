// One view's frame of a level's render pass: the clearing render target, the visibility
// step marking a render list of N mesh render components (three effects, two queues, each
// component with its own world matrix, tint and cull mode), the render context's pass and
// the present. On the recording backend with its call log off, which measures the renderer
// and the device layer without a GPU, and on headless OpenGL (Mesa), where the frame is
// also waited for so that its rasterization counts. Reported as renderables drawn per
// second ("renderables").

#include "bench/renderer/RenderScene.h"
#include "engine/console/EBaseError.h"
#include "platform/gpu/Ref.h"
#include "platform/gpu/System.h"
#include "platform/gpu/gl/GlSystem.h"
#include "platform/gpu/gl/OffscreenWindow.h"
#include "platform/gpu/recording/RecordingBackend.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <string>

namespace {

using trelis::bench::RenderScene;

constexpr int windowWidth = 640;
constexpr int windowHeight = 480;

gpu::D3DPRESENT_PARAMETERS presentParameters() {
    gpu::D3DPRESENT_PARAMETERS parameters;
    parameters.Windowed = true;
    parameters.SwapEffect = gpu::D3DSWAPEFFECT_DISCARD;
    parameters.EnableAutoDepthStencil = true;
    parameters.AutoDepthStencilFormat = gpu::D3DFMT_D24S8;
    return parameters;
}

// Frames of a scene of state.range(0) pieces, each presented, then finish run. The first
// frame, untimed, loads the global effect, binds every component's parameters and lets the
// driver make what it makes on first use; it must draw every piece.
template <class Finish>
void renderFrames(benchmark::State& state, gpu::Device& device, Finish finish) {
    const int count = static_cast<int>(state.range(0));
    const auto present = [&] {
        if (gpu::FAILED(device.Present(nullptr, nullptr, nullptr, nullptr))) {
            state.SkipWithError("present failed");
            return false;
        }
        finish();
        return true;
    };
    try {
        RenderScene scene(device, TAMBLO_DATA_DIR, count,
                          static_cast<float>(windowWidth) / windowHeight);
        const std::int64_t drawn = scene.countDraws();
        if (drawn != count) {
            state.SkipWithError(
                ("a frame drew " + std::to_string(drawn) + " of the pieces").c_str());
            return;
        }
        if (!present()) {
            return;
        }
        for (auto _ : state) {
            scene.frame();
            if (!present()) {
                break;
            }
        }
    } catch (const trelis::EBaseError& error) {
        state.SkipWithError(
            (std::string(error.what()) + " (" + error.locationText() + ")").c_str());
        return;
    }
    state.counters["renderables"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate);
}

void BM_RecordingRenderPass(benchmark::State& state) {
    gpu::recording::RecordingBackend backend;
    backend.log().setEnabled(false);
    gpu::recording::RecordingWindow window(windowWidth, windowHeight);
    auto system = gpu::Ref<gpu::System>::adopt(backend.createSystem());
    gpu::D3DPRESENT_PARAMETERS parameters = presentParameters();
    gpu::Ref<gpu::Device> device;
    if (gpu::FAILED(system->CreateDevice(0, gpu::D3DDEVTYPE_HAL, &window,
                                         gpu::D3DCREATE_HARDWARE_VERTEXPROCESSING, &parameters,
                                         device.put()))) {
        state.SkipWithError("no recording device");
        return;
    }
    renderFrames(state, *device, [] {});
}

void BM_GlRenderPass(benchmark::State& state) {
    auto window = gpu::gl::OffscreenWindow::create(windowWidth, windowHeight);
    auto system = gpu::Ref<gpu::System>::adopt(gpu::gl::createSystem(gpu::D3D_SDK_VERSION));
    gpu::D3DPRESENT_PARAMETERS parameters = presentParameters();
    gpu::Ref<gpu::Device> device;
    if (!window || !system ||
        gpu::FAILED(system->CreateDevice(0, gpu::D3DDEVTYPE_HAL, window.get(),
                                         gpu::D3DCREATE_HARDWARE_VERTEXPROCESSING, &parameters,
                                         device.put()))) {
        state.SkipWithError("no headless OpenGL device");
        return;
    }
    // Present only flushes; the frame is done when the rasterizer has drawn it.
    renderFrames(state, *device, [] { glFinish(); });
}

void pieceCounts(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgName("renderables")->Arg(100)->Arg(1000)->Arg(10000);
    benchmark->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_RecordingRenderPass)->Apply(pieceCounts);
BENCHMARK(BM_GlRenderPass)->Apply(pieceCounts);

} // namespace
