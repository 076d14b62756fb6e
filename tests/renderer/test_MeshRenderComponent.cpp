#include "engine/console/EDXError.h"
#include "renderer/EffectParameterNames.h"
#include "renderer/RenderList.h"
#include "tests/renderer/RecordingScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numbers>

#include <string>
#include <vector>

namespace {

namespace name = trelis::effectParameter;
using Texts = std::vector<std::string>;
using trelis::MeshRenderComponent;

class MeshRenderComponentTest : public RecordingScene {
protected:
    const std::vector<trelis::Renderable*>& slotOf(std::int32_t priority,
                                                   const std::string& effect) {
        return render.queue(priority).getSlot(effect).renderables();
    }
};

TEST_F(MeshRenderComponentTest, ActivationQueuesTheRenderableWithItsParametersUnbound) {
    MeshRenderComponent& made = component(2, "tinted.fx", 6);

    EXPECT_EQ(slotOf(6, "tinted.fx"), std::vector<trelis::Renderable*>{&made.renderable()});
    EXPECT_EQ(made.renderable().subset(), 2);
    EXPECT_EQ(made.renderable().params().effect(), nullptr);
    backend.log().clear();
    pass();
    EXPECT_EQ(calls({"Effect#2.SetValue", "DrawIndexedPrimitive"}),
              (Texts{"Effect#2.SetValue(mWorld)", drawOf(2)}));
    EXPECT_TRUE(backend.log().contains(
        "Effect#2.SetValue(mWorld, [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1], 64)"));
}

// Deactivation unbinds the parameters: what the owner added in between is drawn with, bound
// again at the next first draw, and the renderable sits in its slot once.
TEST_F(MeshRenderComponentTest, ReactivationQueuesOnceAndBindsTheParametersAgain) {
    MeshRenderComponent& made = component(1, "tinted.fx", 0);
    pass();
    ASSERT_EQ(made.renderable().params().effect(), effects.getResource("tinted.fx")->object);
    made.disable();
    EXPECT_EQ(made.renderable().params().effect(), nullptr);
    EXPECT_TRUE(render.queue(0).slots().empty());

    made.params().addValue(name::dwCull, gpu::D3DCULL_NONE);
    made.enable();
    backend.log().clear();
    pass();

    EXPECT_EQ(slotOf(0, "tinted.fx"), std::vector<trelis::Renderable*>{&made.renderable()});
    EXPECT_EQ(calls({"Effect#2.SetValue", "DrawIndexedPrimitive"}),
              (Texts{"Effect#2.SetValue(dwCull)", "Effect#2.SetValue(mWorld)", drawOf(1)}));
    EXPECT_TRUE(backend.log().contains("Effect#2.SetValue(dwCull, 1, 4)"));
}

TEST_F(MeshRenderComponentTest, PointedParameterShowsItsValueAsOfEachDraw) {
    math::Vector4 tint{1.0f, 0.0f, 0.0f, 1.0f};
    MeshRenderComponent& made = component(2, "tinted.fx", 0);
    made.disable();
    made.params().addPointer(name::vColor, sizeof tint, &tint);
    made.enable();
    backend.log().clear();

    pass();
    tint = {0.0f, 1.0f, 0.0f, 1.0f};
    pass();

    EXPECT_TRUE(
        backend.log().containsInOrder({"Effect#2.SetValue(vColor, [1, 0, 0, 1], 16)", drawOf(2),
                                       "Effect#2.SetValue(vColor, [0, 1, 0, 1], 16)", drawOf(2)}));
    EXPECT_EQ(backend.log().count("Effect#2.SetValue"), 4u);
}

// The hidden component is marked once, by hand, before the first pass; only the render
// list's members are marked again for the second.
TEST_F(MeshRenderComponentTest, OnlyComponentsMarkedVisibleForThePassAreDrawn) {
    component(0, "tinted.fx", 0);
    MeshRenderComponent hidden(meshes.getResource("subsets.x"), 1, "tinted.fx", 0, &world);
    hidden.enable();
    hidden.onVisible(list);
    EXPECT_EQ(hidden.renderable().frameStamp(), render.frameNumber());
    backend.log().clear();
    pass();
    EXPECT_EQ(calls({"DrawIndexedPrimitive"}), (Texts{drawOf(0), drawOf(1)}));

    backend.log().clear();
    pass();
    EXPECT_EQ(calls({"DrawIndexedPrimitive"}), Texts{drawOf(0)});
}

// The camera at the origin looking along +z with a quarter-turn view (near 1, far 100): a
// component whose mesh's bounding sphere lies wholly outside the view is not marked, one that
// reaches into it is, however little.
TEST_F(MeshRenderComponentTest, OnlyComponentsReachingIntoTheViewAreMarked) {
    render.camera().setCameraMatrix({});
    render.camera().setProjection(
        math::matrixPerspectiveFovLH(std::numbers::pi_v<float> / 2, 1.0f, 1.0f, 100.0f));
    const asset::BoundingSphere& bounds = meshes.getResource("subsets.x")->object->bounds();
    ASSERT_GT(bounds.radius, 0.0f);
    const math::Vector3 center{bounds.center[0], bounds.center[1], bounds.center[2]};
    // Where the sphere's centre goes: the right edge of the view runs along x = z.
    const auto at = [&](const math::Vector3& place, float scale = 1.0f) {
        math::Matrix scaling;
        for (int axis = 0; axis < 3; ++axis) {
            scaling(axis, axis) = scale;
        }
        return math::matrixTranslation(-center.x, -center.y, -center.z) * scaling *
               math::matrixTranslation(place.x, place.y, place.z);
    };
    const float r = bounds.radius;
    struct Case {
        const char* what;
        math::Matrix world;
        bool marked;
    };
    const Case cases[] = {
        {"straight ahead", at({0, 0, 50}), true},
        {"behind the camera", at({0, 0, -50}), false},
        {"beyond the far plane", at({0, 0, 100 + 1.1f * r}), false},
        {"reaching over the far plane", at({0, 0, 100 + 0.9f * r}), true},
        {"right of the view", at({50 + 1.5f * r, 0, 50}), false},
        {"reaching over the right edge", at({50 + 1.2f * r, 0, 50}), true},
        {"right of the view, grown to reach in", at({50 + 1.5f * r, 0, 50}, 3.0f), true},
        {"below the view", at({0, -50 - 1.5f * r, 50}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MeshRenderComponent placed(meshes.getResource("subsets.x"), 0, "tinted.fx", 0, &c.world);
        list.addMember(&placed);
        placed.enable();
        visibility.run();
        list.removeMember(&placed);
        EXPECT_EQ(placed.renderable().frameStamp() == render.frameNumber(), c.marked);
    }
}

// A render list tells a component only where the view may reach its place: one moved out of
// view is left out from the pass after its update, one moved back is told again, and a reload
// (the effects rebound) takes every place again, a move without an update among them.
TEST_F(MeshRenderComponentTest, RenderListFollowsTheMovesItsComponentsReport) {
    render.camera().setCameraMatrix({});
    render.camera().setProjection(
        math::matrixPerspectiveFovLH(std::numbers::pi_v<float> / 2, 1.0f, 1.0f, 1000.0f));
    const math::Matrix ahead = math::matrixTranslation(0, 0, 50);
    const math::Matrix behind = math::matrixTranslation(0, 0, -500);
    math::Matrix place = ahead;
    MeshRenderComponent moving(meshes.getResource("subsets.x"), 0, "tinted.fx", 0, &place);
    MeshRenderComponent still(meshes.getResource("subsets.x"), 1, "tinted.fx", 0, &ahead);
    list.addMember(&moving);
    list.addMember(&still);
    moving.enable();
    still.enable();
    const auto drawn = [&] {
        backend.log().clear();
        pass();
        return calls({"DrawIndexedPrimitive"});
    };
    EXPECT_EQ(drawn(), (Texts{drawOf(0), drawOf(1)}));

    place = behind;
    moving.update();
    EXPECT_EQ(drawn(), Texts{drawOf(1)});
    place = ahead;
    EXPECT_EQ(drawn(), Texts{drawOf(1)}) << "a move not reported is not seen";
    render.rebindEffects();
    EXPECT_EQ(drawn(), (Texts{drawOf(0), drawOf(1)}));

    list.removeMember(&moving);
    list.removeMember(&still);
    EXPECT_EQ(drawn(), Texts{});
}

// An effect that cannot be loaded leaves the part drawing nothing, with the load's error kept.
TEST_F(MeshRenderComponentTest, FailedActivationQueuesNothingKeepsTheErrorAndDeactivatesQuietly) {
    MeshRenderComponent broken(meshes.getResource("subsets.x"), 0, "unusable.fx", 1, &world);
    EXPECT_EQ(broken.failure(), "");
    EXPECT_NO_THROW(broken.enable());
    EXPECT_TRUE(render.queue(1).slots().empty());
    EXPECT_THAT(broken.failure(), testing::HasSubstr("unusable.fx"));

    resourceLines.clear();
    broken.disable();
    EXPECT_TRUE(resourceLines.lines().empty());
}

TEST_F(MeshRenderComponentTest, DestroyedWhileActiveLeavesItsSlot) {
    {
        MeshRenderComponent made(meshes.getResource("subsets.x"), 0, "tinted.fx", 7, &world);
        made.enable();
        ASSERT_EQ(render.queue(7).slots().size(), 1u);
    }
    EXPECT_TRUE(render.queue(7).slots().empty());
}

// Entities can be made and activated where no renderer is set up (tools, tests of
// other parts): with no render context registered the component stays out of any queue.
TEST(MeshRenderComponentWithoutContext, ActivatesAndIsMarkedWithNothingToJoin) {
    trelis::ResourceProxy<asset::Mesh> noMesh;
    math::Matrix world;
    trelis::RenderList list;
    MeshRenderComponent made(&noMesh, 0, "tinted.fx", 0, &world);

    made.enable();
    made.onVisible(list);

    EXPECT_TRUE(made.isActive());
    EXPECT_EQ(made.renderable().frameStamp(), -1);
    EXPECT_EQ(made.renderable().range().FaceCount, 0u) << "a proxy without a mesh draws nothing";
    made.disable();
}

} // namespace
