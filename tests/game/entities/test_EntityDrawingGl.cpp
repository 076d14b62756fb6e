// Statics of the bundled kit drawn on the headless GL device the way the editor draws them:
// their parts through the level's render list, their tag tripods through the overlay list,
// tinted by the frame's stamps. The pictures are saved as TAMBLO_TEST_OUTPUT_DIR/
// entity_tripods.png (overlay shown, one tag hovered) and entity_no_tripods.png (overlay hidden).

#include "engine/entity/EntityRef.h"
#include "engine/records/ContextRegistry.h"
#include "engine/records/CurrentDevice.h"
#include "engine/records/FrameClock.h"
#include "game/collision/CollisionContext.h"
#include "game/defs/GameDefinitions.h"
#include "game/entities/StaticEntity.h"
#include "game/lua/ScriptBundle.h"
#include "platform/gpu/Image.h"
#include "platform/math/CameraLookingAt.h"
#include "renderer/RenderContext.h"
#include "renderer/RenderList.h"
#include "renderer/VisibilityContext.h"
#include "renderer/helpers/RenderTarget.h"
#include "resource/CollisionMeshBundle.h"
#include "resource/EffectBundle.h"
#include "resource/MeshBundle.h"
#include "resource/TextureBundle.h"
#include "tests/support/HeadlessGlDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string kData = std::string(TAMBLO_SOURCE_DIR) + "/data/";
constexpr int kSize = 384;
constexpr gpu::D3DCOLOR kBackground = 0xff203040u;

using trelis::EntityRef;
using trelis::makeEntity;
using trelis::StaticEntity;

// Places b so that its tag bTag lies on a's tag aTag, as an unflipped link does.
void placeOnto(StaticEntity& b, const std::string& bTag, StaticEntity& a, const std::string& aTag) {
    const math::Matrix aWorld = math::matrixMultiply(a.findTagSlot(aTag)->tag->matrix, a.world());
    b.setLocal(
        math::matrixMultiply(*math::matrixInverse(b.findTagSlot(bTag)->tag->matrix), aWorld));
    b.update();
}

class EntityDrawingGl : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl_.make(kSize, kSize, true));
        trelis::setCurrentDevice(gl_.device.get());
        trelis::TextureBundle::create(kData + "tex/").onDeviceCreated();
        trelis::MeshBundle::create(kData + "mesh/").onDeviceCreated();
        trelis::EffectBundle::create(kData + "fx/").onDeviceCreated();
        trelis::CollisionMeshBundle::create(kData + "mesh/");
        render_ = std::make_unique<trelis::RenderContext>(*trelis::EffectBundle::pointer());
        trelis::ContextRegistry::instance().set(trelis::contextKey::render, render_.get());
        trelis::ContextRegistry::instance().set(trelis::contextKey::vis, &visibility_);
        trelis::ContextRegistry::instance().set(trelis::contextKey::coll, &collision_);
        levelList.enable();
        overlayList.enable();
        ready_ = true;
    }

    void TearDown() override {
        if (!ready_) {
            return;
        }
        overlayList.disable();
        levelList.disable();
        trelis::ContextRegistry::destroy();
        render_.reset();
        trelis::TextureBundle::pointer()->onDeviceDeleted();
        trelis::MeshBundle::pointer()->onDeviceDeleted();
        trelis::EffectBundle::pointer()->onDeviceDeleted();
        trelis::TextureBundle::destroy();
        trelis::MeshBundle::destroy();
        trelis::EffectBundle::destroy();
        trelis::CollisionMeshBundle::destroy();
        trelis::FrameClock::destroy();
        trelis::setCurrentDevice(nullptr);
    }

    // One frame as the editor draws it: the frame clock moves on, the statics are updated,
    // then the view's pass through its clearing render target.
    gpu::Image frame(const std::vector<StaticEntity*>& statics, const math::Matrix& camera) {
        ++trelis::FrameClock::instance().frameNumber;
        for (StaticEntity* s : statics) {
            s->update();
        }
        render_->camera().setCameraMatrix(camera);
        render_->camera().setProjection(
            math::matrixPerspectiveFovLH(std::numbers::pi_v<float> / 4.0f, 1.0f, 1.0f, 500.0f));
        trelis::RenderTarget target;
        target.setClear(true, gpu::D3DCLEAR_TARGET | gpu::D3DCLEAR_ZBUFFER, kBackground, 1.0f, 0);
        target.begin();
        visibility_.setCurrent(visibility_.group(0));
        visibility_.run();
        render_->render();
        target.end();
        EXPECT_EQ(gl_.device->Present(nullptr, nullptr, nullptr, nullptr), gpu::D3D_OK);
        return gl_.window->readPixels();
    }

    trelis::RenderList levelList;
    trelis::RenderList overlayList;

private:
    testsupport::HeadlessGlDevice gl_;
    std::unique_ptr<trelis::RenderContext> render_;
    trelis::VisibilityContext visibility_;
    trelis::CollisionContext collision_;
    bool ready_ = false;
};

TEST_F(EntityDrawingGl, DrawsStaticsWithTheirTripodsWhileTheOverlayIsShown) {
    trelis::ScriptBundle scripts(kData + "script/");
    const trelis::GameDefinitions definitions(scripts, *trelis::CollisionMeshBundle::pointer());
    const auto make = [&](const std::string& name, const std::string& clazz) {
        const trelis::StaticClass* of = definitions.findStaticClass(clazz);
        EXPECT_NE(of, nullptr) << clazz;
        EntityRef<StaticEntity> made =
            makeEntity<StaticEntity>(name, *of, overlayList, 0, levelList);
        made->activate();
        made->update();
        return made;
    };
    // A straight road, a curve on its end and a straight road on the curve's end; the first
    // link is marked on both slots (drawn darker), the last road's end is hovered (larger).
    EntityRef<StaticEntity> straight = make("road_straight000", "road_straight");
    EntityRef<StaticEntity> curve = make("road_curve90000", "road_curve90");
    EntityRef<StaticEntity> last = make("road_straight001", "road_straight");
    placeOnto(*curve, "start", *straight, "end");
    placeOnto(*last, "start", *curve, "end");
    straight->findTagSlot("end")->peer = curve->findTagSlot("start");
    curve->findTagSlot("start")->peer = straight->findTagSlot("end");
    const std::vector<StaticEntity*> statics = {straight.get(), curve.get(), last.get()};

    const math::Matrix camera = math::cameraLookingAt({12, 44, -8}, {12, 0, 12});
    last->findTagSlot("end")->hoverStamp = trelis::FrameClock::instance().frameNumber + 1;
    const gpu::Image shown = frame(statics, camera);
    EXPECT_TRUE(shown.savePng(std::string(TAMBLO_TEST_OUTPUT_DIR) + "/entity_tripods.png"));
    overlayList.setEnabled(false);
    last->findTagSlot("end")->hoverStamp = trelis::FrameClock::instance().frameNumber + 1;
    const gpu::Image hidden = frame(statics, camera);
    EXPECT_TRUE(hidden.savePng(std::string(TAMBLO_TEST_OUTPUT_DIR) + "/entity_no_tripods.png"));

    const math::Matrix viewProjection = math::matrixMultiply(
        *math::matrixInverse(camera),
        math::matrixPerspectiveFovLH(std::numbers::pi_v<float> / 4.0f, 1.0f, 1.0f, 500.0f));
    const auto screenOf = [&](const math::Vector3& point) {
        const math::Vector3 onScreen = math::vec3TransformCoord(point, viewProjection);
        const int x = static_cast<int>((onScreen.x * 0.5f + 0.5f) * kSize);
        const int y = static_cast<int>((0.5f - onScreen.y * 0.5f) * kSize);
        EXPECT_TRUE(x >= 1 && y >= 1 && x < kSize - 1 && y < kSize - 1)
            << point.x << ", " << point.y << ", " << point.z;
        return std::pair{std::clamp(x, 1, kSize - 2), std::clamp(y, 1, kSize - 2)};
    };
    const auto pixelAt = [&](const gpu::Image& image, const math::Vector3& point) {
        const auto [x, y] = screenOf(point);
        return image.pixel(x, y) & 0xFFFFFFu;
    };
    // Whether the two pictures differ within a pixel of where the point is seen (the tripod's
    // arms are a few pixels wide).
    const auto differNear = [&](const math::Vector3& point) {
        const auto [x, y] = screenOf(point);
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (shown.pixel(x + dx, y + dy) != hidden.pixel(x + dx, y + dy)) {
                    return true;
                }
            }
        }
        return false;
    };
    // Each static's deck is drawn at its origin.
    for (StaticEntity* s : statics) {
        EXPECT_NE(pixelAt(hidden, s->world().row3(3) + math::Vector3{0, 0.05f, 0}),
                  kBackground & 0xFFFFFFu)
            << s->name();
    }
    // A point on a tag's x axis at a given multiple of the tripod's modelled arm (1 long).
    const auto onArm = [](const trelis::TagSlot& slot, float arms) {
        const math::Matrix tag = math::matrixMultiply(slot.tag->matrix, slot.owner->world());
        return tag.row3(3) + arms * tag.row3(0) + math::Vector3{0, 0.08f, 0};
    };
    // Every tripod shows only with the overlay; a hovered one reaches past where the others end.
    for (StaticEntity* s : statics) {
        for (const trelis::TagSlot& slot : s->tagSlots()) {
            SCOPED_TRACE(s->name() + " " + slot.tag->name);
            EXPECT_TRUE(differNear(onArm(slot, 2.0f)));
            const bool hovered = s == last.get() && slot.tag->name == "end";
            EXPECT_EQ(differNear(onArm(slot, 4.0f)), hovered);
        }
    }
}

} // namespace
