#pragma once

#include "editor/controller/EditorController.h"
#include "editor/controller/ViewCamera.h"
#include "editor/world/GameDatabase.h"
#include "engine/framework/FrameTimer.h"
#include "game/entities/StaticEntity.h"
#include "game/entities/ThingEntity.h"
#include "host/EngineHost.h"
#include "platform/os/MessageBoxRecorder.h"
#include "tests/engine/catalog/RecordingMachine.h"
#include "tests/engine/framework/FakeWindow.h"
#include "tests/engine/framework/ManualClock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

// The editor as the document runs it, on the recording backend with the bundled kit: an engine
// host on an 800 x 600 viewport whose frame step is a fresh, attached controller in create
// mode. The camera looks straight down on the origin from 100 units above (x right, z up the
// screen), so the ground plane y = 0 lies in view.
class EditorScene : public ::testing::Test {
protected:
    EditorScene() : window(800, 600) {
        std::filesystem::current_path(TAMBLO_SOURCE_DIR "/data");
        trelis::FrameTimer::instance().setClock(clock);
        host = std::make_unique<trelis::EngineHost>(&window, machine.factory());
        controller = std::make_unique<trelis::EditorController>();
        controller->attach();
        host->setController(controller.get());
        controller->setMode(trelis::EditorController::createMode);
        math::Matrix topView;
        topView.setRow3(0, {1, 0, 0});
        topView.setRow3(1, {0, 0, 1});
        topView.setRow3(2, {0, -1, 0});
        topView.setRow3(3, {0, 100, 0});
        controller->camera()->setLocal(topView);
        frame();
    }

    ~EditorScene() override {
        // As the document does: the level first, then its controller, then the engine.
        trelis::GameDatabase::destroy();
        host->setController(nullptr);
        controller.reset();
        host->cleanupAll();
        host.reset();
        trelis::FrameTimer::instance().setClock(os::Clock::steady());
    }

    void frame() {
        clock.now += 0.1;
        host->renderFrame();
    }

    // Puts the mouse over a world point and renders the two frames after which what lies
    // there is hovered (the first aims the ray, its collision pass finds the hit, the
    // second takes it).
    void hover(const math::Vector3& point) {
        const trelis::ViewCamera& camera = *controller->camera();
        const math::Matrix view = *math::matrixInverse(camera.world());
        const math::Vector3 projected = math::vec3TransformCoord(point, view * camera.projection());
        controller->setMousePosition(projected.x, -projected.y);
        frame();
        frame();
    }

    trelis::Level& level() { return trelis::GameDatabase::instance().level(); }

    // A static of the class made by the controller and then placed at the local matrix.
    trelis::StaticEntity& placeStatic(const std::string& className, const math::Matrix& local) {
        const auto before = level().statics().entries();
        controller->createStatic(className);
        for (const auto& [name, entity] : level().statics().entries()) {
            if (!before.contains(name)) {
                entity->setLocal(local);
                entity->update();
                return static_cast<trelis::StaticEntity&>(*entity);
            }
        }
        throw std::runtime_error("no static made");
    }

    RecordingMachine machine;
    FakeWindow window;
    ManualClock clock;
    os::MessageBoxRecorder boxes;
    std::unique_ptr<trelis::EngineHost> host;
    std::unique_ptr<trelis::EditorController> controller;
};
