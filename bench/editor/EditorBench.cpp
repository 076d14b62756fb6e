/*
 * Runs an editor controller in an engine host on a hand-driven clock, so that benchmarks can time
 * its steps. Construction starts the host and, if that works, calls reset(), which installs a
 * fresh controller; open() then fills the level and frame() advances it. Check ready() before
 * anything else, since the other calls use the host or controller unchecked.
 */
#include "bench/editor/EditorBench.h"

#include "editor/controller/ViewCamera.h"
#include "editor/world/GameDatabase.h"
#include "editor/world/LevelChanges.h"
#include "editor/world/LevelLoader.h"
#include "engine/framework/FrameTimer.h"
#include "game/level/LevelReader.h"
#include "platform/gpu/gl/GlSystem.h"
#include "platform/math/CameraLookingAt.h"

#include <filesystem>

namespace trelis::bench {

EditorBench::EditorBench(Backend backend) {
    std::filesystem::current_path(TAMBLO_DATA_DIR);
    FrameTimer::instance().setClock(clock_);
    if (backend == Backend::recording) {
        machine_.log().setEnabled(false);
        host_ = std::make_unique<EngineHost>(&fakeWindow_, machine_.factory());
    } else {
        glWindow_ = gpu::gl::OffscreenWindow::create(640, 480);
        if (!glWindow_) {
            // Leaves host_ empty, which makes ready() false; the destructor allows for that.
            return;
        }
        host_ = std::make_unique<EngineHost>(
            glWindow_.get(), [](std::uint32_t version) { return gpu::gl::createSystem(version); });
    }
    if (ready()) {
        reset();
    }
}

EditorBench::~EditorBench() {
    GameDatabase::destroy();
    // The host drops its pointer before the controller it refers to is destroyed.
    if (host_) {
        host_->setController(nullptr);
    }
    controller_.reset();
    if (host_) {
        host_->cleanupAll();
        host_.reset();
    }
    // clock_ is a member, so the timer must stop using it before it goes.
    FrameTimer::instance().setClock(os::Clock::steady());
}

void EditorBench::reset() {
    GameDatabase::destroy();
    host_->setController(nullptr);
    controller_ = std::make_unique<EditorController>();
    // The assignment above has already destroyed the old controller, so attaching comes after its
    // teardown.
    controller_->attach();
    host_->setController(controller_.get());
    controller_->setMode(EditorController::createMode);
    placeCamera();
}

void EditorBench::placeCamera() {
    controller_->camera()->setLocal(math::cameraLookingAt({0, 40, -30}, {0, 0, 40}));
}

void EditorBench::open(const std::string& path) {
    LevelChanges changes = controller_->changes();
    LevelLoader(changes, controller_->nameCounters()).load(readLevel(path));
    frame();
}

void EditorBench::frame() {
    // Every frame sees 0.02 seconds pass, however long it really took.
    clock_.now += 0.02;
    host_->renderFrame();
}

void EditorBench::hover(const math::Vector3& point) {
    const ViewCamera& camera = *controller_->camera();
    const math::Matrix view = *math::matrixInverse(camera.world());
    const math::Vector3 projected = math::vec3TransformCoord(point, view * camera.projection());
    // Projected y grows upwards and mouse y downwards, so 0.25 is passed as -0.25.
    controller_->setMousePosition(projected.x, -projected.y);
    frame();
    frame();
}

Level& EditorBench::level() {
    return GameDatabase::instance().level();
}

} // namespace trelis::bench
