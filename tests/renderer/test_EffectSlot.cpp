/*
 * Checks how an effect slot of a render queue picks a technique, keeps its list of renderables and
 * draws them. A renderable is drawn when its frame stamp equals the number of the pass being
 * rendered; the slot then begins its effect and, in each pass of the technique, sets the
 * parameters and draws. Tests either use components and pass(), or put renderables into a slot by
 * hand, stamp them and call render.render(). The log is emptied just before the pass and its calls
 * compared in order. Effect#1 in these logs is begun before and ended after the slot's own effect,
 * Effect#2.
 */
#include "engine/console/EDXError.h"
#include "renderer/EffectParameterNames.h"
#include "renderer/RenderableListener.h"
#include "renderer/RenderableMesh.h"
#include "tests/renderer/RecordingScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace name = trelis::effectParameter;
using Texts = std::vector<std::string>;

// Notes the calls around a draw in the backend's log, between the device's and the
// effects' calls: "Listener.beforeRender()", "Listener.afterRender()".
class LoggedListener : public trelis::RenderableListener {
public:
    // Keeps a reference, so the log must outlive the listener.
    explicit LoggedListener(gpu::recording::CallLog& log) : log_(log) {}
    void beforeRender(trelis::Renderable&, trelis::EffectSlot&) override {
        log_.append({"Listener", "beforeRender", {}, gpu::D3D_OK, false});
    }
    void afterRender(trelis::Renderable&, trelis::EffectSlot&) override {
        log_.append({"Listener", "afterRender", {}, gpu::D3D_OK, false});
    }

private:
    gpu::recording::CallLog& log_;
};

// Adds renderables that bypass the components, so stamping them and taking them out of the slot is
// left to the test.
class EffectSlotTest : public RecordingScene {
protected:
    // A renderable of a subset of subsets.x put straight into a slot of queue 0.
    trelis::RenderableMesh& renderableIn(trelis::EffectSlot& slot, std::int32_t subset) {
        // Held by unique_ptr, so the references returned and the pointers in the slot stay valid
        // when the vector grows.
        renderables_.push_back(
            std::make_unique<trelis::RenderableMesh>(subset, meshes.getResource("subsets.x")));
        trelis::RenderableMesh& made = *renderables_.back();
        // The slot reads the matrix through this pointer when it draws, so world has to stay in
        // place.
        made.params().addPointer(name::mWorld, sizeof world, &world);
        slot.addRenderable(&made);
        return made;
    }

    // Makes a technique current by hand, so that a later choice by the slot shows as a change.
    void chooseTechnique(const std::string& effect, const char* technique) {
        fx::Effect* const object = effects.getResource(effect)->object;
        ASSERT_EQ(object->SetTechnique(object->GetTechniqueByName(technique)), gpu::D3D_OK);
    }

    // Looks the effect up at each call instead of keeping its object. The handle is compared with
    // one that technique() gets from the same effect.
    fx::D3DXHANDLE currentTechnique(const std::string& effect) {
        return effects.getResource(effect)->object->GetCurrentTechnique();
    }

    fx::D3DXHANDLE technique(const std::string& effect, const char* technique) {
        return effects.getResource(effect)->object->GetTechniqueByName(technique);
    }

private:
    std::vector<std::unique_ptr<trelis::RenderableMesh>> renderables_;
};

TEST_F(EffectSlotTest, ChoosesTheFirstTechniqueThatValidatesWhenMadeAndWhenRebound) {
    // Modern does not validate. Starting from it shows that making the slot moved the effect on to
    // Basic, and that Basic was not current anyway.
    chooseTechnique("fallback.fx", "Modern");
    component(2, "fallback.fx", 0);
    EXPECT_EQ(currentTechnique("fallback.fx"), technique("fallback.fx", "Basic"));

    // Put back to Modern, so that only the rebinding can bring Basic back.
    chooseTechnique("fallback.fx", "Modern");
    render.rebindEffects();
    EXPECT_EQ(currentTechnique("fallback.fx"), technique("fallback.fx", "Basic"));

    backend.log().clear();
    pass();
    EXPECT_EQ(calls({"DrawIndexedPrimitive"}), Texts{drawOf(2)});
}

TEST_F(EffectSlotTest, EffectWithoutValidTechniqueMakesNoSlot) {
    try {
        render.queue(5).getSlot("unusable.fx");
        FAIL() << "no error raised";
    } catch (const trelis::EDXError& error) {
        EXPECT_STREQ(error.what(), "No valid techniques found.");
        EXPECT_EQ(error.result(), gpu::E_FAIL);
    }
    // The error must not leave a half-made slot behind in the queue.
    EXPECT_TRUE(render.queue(5).slots().empty());
}

TEST_F(EffectSlotTest, RenderableStampedForAnotherPassIsSkippedWithItsListeners) {
    trelis::EffectSlot& slot = render.queue(0).getSlot("twopass.fx");
    trelis::RenderableMesh& renderable = renderableIn(slot, 1);
    LoggedListener listener(backend.log());
    renderable.addListener(&listener);
    render.render();
    // Each render moves the frame number on, so one less is the stamp of the pass just finished.
    renderable.setFrameStamp(render.frameNumber() - 1);
    backend.log().clear();

    render.render();

    EXPECT_EQ(calls({"Effect#2.SetValue", "Listener.beforeRender", "Listener.afterRender",
                     "DrawIndexedPrimitive"}),
              Texts{});
    // The effect still runs through both its passes with nothing to draw in them.
    EXPECT_EQ(calls({"Effect.Begin", "Effect.Pass", "Effect.End", "Listener.beforeRender",
                     "DrawIndexedPrimitive"}),
              (Texts{"Effect#1.Begin(0)", "Effect#1.Pass(0)", "Effect#2.Begin(0)",
                     "Effect#2.Pass(0)", "Effect#2.Pass(1)", "Effect#2.End()", "Effect#1.End()"}));
    EXPECT_EQ(renderable.params().effect(), nullptr) << "bound at its first visible draw only";
    // The slot lists plain pointers, and the fixture's renderables are destroyed before the scene
    // they are queued in, so this one is taken out while both exist.
    render.queue(0).removeRenderable(&renderable, "twopass.fx");
}

TEST_F(EffectSlotTest, VisibleRenderableIsBoundAndDrawnBetweenItsListeners) {
    trelis::EffectSlot& slot = render.queue(0).getSlot("tinted.fx");
    trelis::RenderableMesh& renderable = renderableIn(slot, 1);
    LoggedListener first(backend.log());
    LoggedListener second(backend.log());
    renderable.addListener(&first);
    renderable.addListener(&second);
    // The number read before render() is the one that the coming pass compares with.
    renderable.setFrameStamp(render.frameNumber());
    backend.log().clear();

    render.render();

    // Both listeners write the same text, so two equal entries in a row mean that each was called.
    // The parameters are set after the listeners have run, right before the draw.
    EXPECT_EQ(
        calls({"Listener.beforeRender", "Listener.afterRender", "Effect#2.SetValue",
               "DrawIndexedPrimitive"}),
        (Texts{"Listener.beforeRender()", "Listener.beforeRender()", "Effect#2.SetValue(mWorld)",
               drawOf(1), "Listener.afterRender()", "Listener.afterRender()"}));
    EXPECT_EQ(renderable.params().effect(), effects.getResource("tinted.fx")->object);
    render.queue(0).removeRenderable(&renderable, "tinted.fx");
}

TEST_F(EffectSlotTest, TwoPassTechniqueDrawsEveryVisibleRenderableOncePerPassWithItsParameters) {
    component(0, "twopass.fx", 0);
    component(2, "twopass.fx", 0);
    backend.log().clear();

    pass();

    // Passes are the outer loop and renderables the inner one, so two of each make four draws. The
    // renderables share one effect, so mWorld is set again before every draw; otherwise the second
    // would use the matrix of the first.
    EXPECT_EQ(calls({"Effect#2.Begin", "Effect#2.Pass", "Effect#2.SetValue", "Effect#2.End",
                     "DrawIndexedPrimitive"}),
              (Texts{"Effect#2.Begin(0)", "Effect#2.Pass(0)", "Effect#2.SetValue(mWorld)",
                     drawOf(0), "Effect#2.SetValue(mWorld)", drawOf(2), "Effect#2.Pass(1)",
                     "Effect#2.SetValue(mWorld)", drawOf(0), "Effect#2.SetValue(mWorld)", drawOf(2),
                     "Effect#2.End()"}));
}

TEST_F(EffectSlotTest, DeactivatedComponentsPlaceIsTakenByTheLastSoTheDrawOrderChanges) {
    trelis::MeshRenderComponent& first = component(0, "tinted.fx", 0);
    component(1, "tinted.fx", 0);
    component(2, "tinted.fx", 0);
    first.disable();
    backend.log().clear();

    pass();

    // The list was 0, 1, 2. Removing 0 moves the last, 2, into its place and leaves 2, 1.
    EXPECT_EQ(calls({"DrawIndexedPrimitive"}), (Texts{drawOf(2), drawOf(1)}));
}

TEST_F(EffectSlotTest, RemovalTakesEveryOccurrenceLowestFirstAndKeepsTrackOfTheMovedRenderables) {
    // x is added twice with a between, so the list starts as x, a, x, b, c.
    trelis::EffectSlot& slot = render.queue(0).getSlot("tinted.fx");
    trelis::RenderableMesh& x = renderableIn(slot, 0);
    trelis::RenderableMesh& a = renderableIn(slot, 1);
    slot.addRenderable(&x);
    trelis::RenderableMesh& b = renderableIn(slot, 2);
    trelis::RenderableMesh& c = renderableIn(slot, 0);
    trelis::RenderableMesh stranger(0, meshes.getResource("subsets.x"));
    using Listed = std::vector<trelis::Renderable*>;

    // Removing a renderable that is not listed changes nothing.
    slot.removeRenderable(&stranger);
    EXPECT_EQ(slot.renderables(), (Listed{&x, &a, &x, &b, &c}));
    // c fills the first place of x, then b the second.
    slot.removeRenderable(&x);
    // The order shows that the lowest place goes first: x, a, x, b, c becomes c, a, x, b and then
    // c, a, b. Taking the higher place first would give b, a, c.
    EXPECT_EQ(slot.renderables(), (Listed{&c, &a, &b}));
    // The moved ones are found where they now are.
    slot.removeRenderable(&a);
    EXPECT_EQ(slot.renderables(), (Listed{&c, &b}));
    slot.removeRenderable(&c);
    EXPECT_EQ(slot.renderables(), (Listed{&b}));
    // x comes back after both its places were removed. Taking b out moves it from place 1 to 0,
    // where the last removal has to find it.
    slot.addRenderable(&x);
    slot.removeRenderable(&b);
    EXPECT_EQ(slot.renderables(), (Listed{&x}));
    slot.removeRenderable(&x);
    EXPECT_TRUE(slot.renderables().empty());
}

// Few of many stamped: they are drawn in list order whatever the order of stamping, a
// renderable in the list twice at each of its places, and only in the pass they were stamped for.
TEST_F(EffectSlotTest, FewStampedOfManyAreDrawnInListOrder) {
    trelis::EffectSlot& slot = render.queue(0).getSlot("tinted.fx");
    std::vector<trelis::RenderableMesh*> made;
    // These fill places 0 to 39 and, apart from made[4], stay unstamped.
    for (int i = 0; i < 40; ++i) {
        made.push_back(&renderableIn(slot, 0));
    }
    trelis::RenderableMesh& a = renderableIn(slot, 1);
    trelis::RenderableMesh& b = renderableIn(slot, 2);
    trelis::RenderableMesh& twice = *made[4];
    slot.addRenderable(&twice);
    slot.removeRenderable(made[0]);
    // Forty, a, b and the second entry of twice make 43, less the one removed.
    ASSERT_EQ(slot.renderables().size(), 42u);

    // Stamped in another order than listed: b is last in the list but first here.
    b.setFrameStamp(render.frameNumber());
    twice.setFrameStamp(render.frameNumber());
    a.setFrameStamp(render.frameNumber());
    made[0]->setFrameStamp(render.frameNumber());
    backend.log().clear();
    render.render();
    // twice's second place moved into the first when made[0] went out: twice is at places 0
    // and 4, a at 40, b at 41; made[0] is stamped but no longer listed.
    EXPECT_EQ(calls({"DrawIndexedPrimitive"}), (Texts{drawOf(0), drawOf(0), drawOf(1), drawOf(2)}));

    backend.log().clear();
    // Nothing is stamped again, and the frame number has moved on, so the old stamps no longer
    // match.
    render.render();
    EXPECT_EQ(calls({"DrawIndexedPrimitive"}), Texts{});
    // made[0] is already out, which is harmless, and one call for made[4] clears both its places.
    for (trelis::RenderableMesh* renderable : made) {
        slot.removeRenderable(renderable);
    }
    slot.removeRenderable(&a);
    slot.removeRenderable(&b);
}

// Grouped, the draws of a pass come group by group (texture, then mesh), the groups in the order
// their first renderable is listed, list order within a group; both passes alike.
TEST_F(EffectSlotTest, GroupedDrawsComeByTextureAndMeshInTheOrderTheGroupsAreFirstListed) {
    trelis::EffectSlot& slot = render.queue(0).getSlot("twopass.fx");
    const auto* white = textures.getResource("white.png");
    const auto* quadrants = textures.getResource("quadrants.png");
    // A local, not one of the fixture's renderables, so it must leave the slot before the test
    // returns.
    trelis::RenderableMesh quad(0, meshes.getResource("quad.x"));
    quad.params().addTexture(name::tBase, white);
    // Listed: 0 white, 1 quadrants, the quad (white), 2 white, 1 without a texture, 0 quadrants.
    const std::vector<const trelis::ResourceProxy<gpu::Texture>*> textureOf{
        white, quadrants, nullptr, white, nullptr, quadrants};
    // The -1 marks the place of the quad; its texture is set above, so the null beside it in
    // textureOf is not used.
    const std::vector<std::int32_t> subsetOf{0, 1, -1, 2, 1, 0};
    std::vector<trelis::Renderable*> listed;
    for (std::size_t i = 0; i < subsetOf.size(); ++i) {
        if (subsetOf[i] < 0) {
            slot.addRenderable(&quad);
            listed.push_back(&quad);
            continue;
        }
        trelis::RenderableMesh& made = renderableIn(slot, subsetOf[i]);
        if (textureOf[i]) {
            made.params().addTexture(name::tBase, textureOf[i]);
        }
        listed.push_back(&made);
    }
    // The numbers are base vertex, lowest index, vertex count, first index and triangle count:
    // four vertices and two triangles.
    const std::string quadDraw = "DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 2)";
    for (trelis::Renderable* renderable : listed) {
        renderable->setFrameStamp(render.frameNumber());
    }
    backend.log().clear();
    render.render();
    EXPECT_EQ(calls({"DrawIndexedPrimitive"}),
              (Texts{drawOf(0), drawOf(1), quadDraw, drawOf(2), drawOf(1), drawOf(0), drawOf(0),
                     drawOf(1), quadDraw, drawOf(2), drawOf(1), drawOf(0)}))
        << "in list order while not grouped";

    render.setDrawsGrouped(true);
    // The pass before used up the stamps, so all are stamped again for this one.
    for (trelis::Renderable* renderable : listed) {
        renderable->setFrameStamp(render.frameNumber());
    }
    backend.log().clear();
    render.render();
    // Four groups: white on subsets.x with 0 and 2, quadrants on subsets.x with 1 and 0, white on
    // quad.x, and subsets.x without a texture with 1. The quad shares its texture with the first
    // group but not its mesh, so it stands alone.
    const Texts grouped{drawOf(0), drawOf(2), drawOf(1), drawOf(0), quadDraw, drawOf(1)};
    // The technique has two passes, and the second repeats the same order.
    Texts twice = grouped;
    twice.insert(twice.end(), grouped.begin(), grouped.end());
    EXPECT_EQ(calls({"DrawIndexedPrimitive"}), twice);
    for (trelis::Renderable* renderable : listed) {
        slot.removeRenderable(renderable);
    }
}

TEST_F(EffectSlotTest, FailedDrawEndsTheEffectsBeforeTheErrorPassesOn) {
    component(0, "twopass.fx", 0);
    // Set after the component is made, so the failure strikes the draw and not the setup.
    backend.failures().failCall("DrawIndexedPrimitive", gpu::D3DERR_INVALIDCALL);
    backend.log().clear();

    EXPECT_THROW(pass(), trelis::EDXError);

    // The failed draw is still logged. After it the effects end in the reverse order of their
    // beginning, the inner one first, and the scene is closed last, so no begun call stays open
    // when the error reaches the caller.
    EXPECT_EQ(calls({"Effect.Begin", "Effect.End", "DrawIndexedPrimitive", "EndScene"}),
              (Texts{"Effect#1.Begin(0)", "Effect#2.Begin(0)", drawOf(0), "Effect#2.End()",
                     "Effect#1.End()", "EndScene()"}));
}

} // namespace
