#pragma once

#include "editor/world/GameDatabase.h"
#include "editor/world/Level.h"
#include "editor/world/LevelChanges.h"
#include "editor/world/NameCounters.h"
#include "engine/entity/EntityRef.h"
#include "engine/framework/FrameTimer.h"
#include "engine/records/ContextKeys.h"
#include "engine/records/ContextRegistry.h"
#include "game/collision/CollisionContext.h"
#include "game/collision/SphereColliderDef.h"
#include "game/defs/StaticClass.h"
#include "game/entities/StaticEntity.h"
#include "game/entities/ThingEntity.h"
#include "host/EngineHost.h"
#include "platform/os/MessageBoxRecorder.h"
#include "renderer/RenderList.h"
#include "tests/engine/catalog/RecordingMachine.h"
#include "tests/engine/framework/FakeWindow.h"
#include "tests/engine/framework/ManualClock.h"
#include "tests/support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The editor's surroundings on the recording backend: the engine host started on a game's data
// (by default the bundled kit: the repository's data/ as "../data/"), the overlay list the
// tripods join, and the controller's name counters and link counter. On the way out the
// database goes, and nothing may be left in the collision space.
class WorldScene : public ::testing::Test {
protected:
    // The working directory: its "../data/" is the data directory.
    explicit WorldScene(const std::string& workingDirectory = TAMBLO_SOURCE_DIR "/data") {
        std::filesystem::current_path(workingDirectory);
        trelis::FrameTimer::instance().setClock(clock_);
        host_ = std::make_unique<trelis::EngineHost>(&window_, machine_.factory());
        overlayList.enable();
    }

    ~WorldScene() override {
        trelis::GameDatabase::destroy();
        ownClasses_.clear();
        EXPECT_EQ(dSpaceGetNumGeoms(collision().space()), 0);
        overlayList.disable();
        host_->cleanupAll();
        host_.reset();
        trelis::FrameTimer::instance().setClock(os::Clock::steady());
    }

    static trelis::CollisionContext& collision() { return trelis::CollisionContext::registered(); }

    // A static class with no parts (so it draws only its tripods), colliding as one sphere,
    // with the given tags.
    const trelis::StaticClass& pieceClass(const std::string& name,
                                          std::vector<trelis::ClassTag> tags) {
        auto made = std::make_unique<trelis::StaticClass>(name);
        trelis::ColliderList colliders;
        colliders.push_back(
            std::make_unique<trelis::SphereColliderDef>(1.0f, math::Vector3{0.0f, 0.0f, 4.0f}));
        made->appendColliders(std::move(colliders));
        for (auto& tag : tags) {
            made->addTag(std::move(tag));
        }
        ownClasses_.push_back(std::move(made));
        return static_cast<const trelis::StaticClass&>(*ownClasses_.back());
    }

    // A straight piece: "start" at its origin, "end" 8 along z.
    const trelis::StaticClass& straightClass() {
        return pieceClass("straight", {{"end", math::matrixTranslation(0, 0, 8)},
                                       {"start", math::matrixIdentity()}});
    }

    // A new active static of the class in the level's statics container.
    trelis::StaticEntity& addStatic(trelis::Level& level, const std::string& name,
                                    const trelis::StaticClass& c,
                                    const math::Matrix& local = math::matrixIdentity()) {
        auto* made = new trelis::StaticEntity(name, c, overlayList, 0, level.staticsRenderList());
        made->setLocal(local);
        EXPECT_TRUE(level.statics().insertEntity(*made));
        made->setContainer(&level.statics());
        made->activate();
        made->update();
        return *made;
    }

    // The changes of the level with this scene's overlay list and link counter.
    trelis::LevelChanges changesOf(trelis::Level& level) {
        return trelis::LevelChanges(level, trelis::GameDatabase::instance().definitions(),
                                    &overlayList, linkCounter);
    }

    static float largestDifference(const math::Matrix& a, const math::Matrix& b) {
        float largest = 0;
        for (int i = 0; i < 16; ++i) {
            largest = std::max(largest, std::fabs(a.values[i] - b.values[i]));
        }
        return largest;
    }

    testsupport::ConsoleCapture console{"error", "warning"};
    std::vector<std::string> errors() const { return console.linesOf("error"); }
    std::vector<std::string> warnings() const { return console.linesOf("warning"); }
    trelis::RenderList overlayList;
    trelis::NameCounters nameCounters;
    std::int32_t linkCounter = -1;

private:
    RecordingMachine machine_;
    FakeWindow window_{640, 480};
    ManualClock clock_;
    os::MessageBoxRecorder boxes_;
    std::unique_ptr<trelis::EngineHost> host_;
    std::vector<std::unique_ptr<trelis::MeshClass>> ownClasses_;
};
