/*
 * Checks render passes by the device and effect calls in the backend's log, by the values the
 * effects hold afterwards and by the lines the resources write. Tests clear the log just before
 * the pass they look at, so that calls made while setting up do not count. Components are given as
 * subset, effect file and queue index, and the expected draws name the subset. Two tests build
 * their own context over a bundle in a folder of their own, because they need an effect file to be
 * missing or broken.
 */
#include "engine/console/EDXError.h"
#include "renderer/EffectParameterNames.h"
#include "renderer/RenderListener.h"
#include "renderer/RenderableMesh.h"
#include "tests/renderer/RecordingScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace name = trelis::effectParameter;
using Texts = std::vector<std::string>;

class RenderContextTest : public RecordingScene {
protected:
    // Counts whole lines equal to the text, so the caller must give the prefix too, such as
    // "resource> ".
    std::size_t linesSaying(const std::string& text) const {
        return static_cast<std::size_t>(
            std::count(resourceLines.lines().begin(), resourceLines.lines().end(), text));
    }

    // The value a parameter of an effect of the bundle holds now.
    std::vector<float> valueOf(const std::string& effect, const char* parameter,
                               std::size_t floats) {
        // The object and the handle are looked up anew on every call, because a reload replaces
        // the object behind the bundle's entry. The size passed is in bytes: 16 floats ask for 64
        // bytes, 3 floats for 12.
        fx::Effect* const object = effects.getResource(effect)->object;
        std::vector<float> value(floats);
        EXPECT_EQ(object->GetValue(object->GetParameterByName(nullptr, parameter), value.data(),
                                   static_cast<std::uint32_t>(floats * sizeof(float))),
                  gpu::D3D_OK);
        return value;
    }
};

// The second round must repeat the first call for call: the camera values are set again in every
// pass, before the effect begins, while the effect file is loaded only once for both. The names
// given to calls() only select what is compared; the result keeps the order of the log.
TEST_F(RenderContextTest, PassWithNothingQueuedBracketsTheSceneWithTheGlobalEffectsFirstPass) {
    for (int pass = 0; pass < 2; ++pass) {
        backend.log().clear();
        render.render();
        EXPECT_EQ(calls({"BeginScene", "EndScene", "Effect.SetValue", "Effect.Begin", "Effect.Pass",
                         "Effect.End"}),
                  (Texts{"BeginScene()", "Effect#1.SetValue(mView)",
                         "Effect#1.SetValue(mProjection)", "Effect#1.SetValue(vEye)",
                         "Effect#1.Begin(0)", "Effect#1.Pass(0)", "Effect#1.End()", "EndScene()"}))
            << "pass " << pass;
    }
    EXPECT_EQ(linesSaying("resource> fx loaded '_global.fx'"), 1u);
    EXPECT_EQ(render.globalEffect(), effects.getResource("_global.fx"));
}

TEST_F(RenderContextTest, EveryPassRaisesTheFrameNumberByOne) {
    EXPECT_EQ(render.frameNumber(), 0);
    render.render();
    render.render();
    EXPECT_EQ(render.frameNumber(), 2);
}

// Notes the frame number along with the event, which shows when in the pass the number is raised.
class NotedRenderListener : public trelis::RenderListener {
public:
    NotedRenderListener(Texts& notes, std::string name) : notes_(notes), name_(std::move(name)) {}
    void beforeRender(trelis::RenderContext& context) override {
        notes_.push_back("before " + name_ + " " + std::to_string(context.frameNumber()));
    }
    void afterRender(trelis::RenderContext& context) override {
        notes_.push_back("after " + name_ + " " + std::to_string(context.frameNumber()));
    }

private:
    Texts& notes_;
    std::string name_;
};

TEST_F(RenderContextTest, ListenersAreToldAroundThePassInOrder) {
    Texts notes;
    NotedRenderListener first(notes, "first");
    NotedRenderListener second(notes, "second");
    render.addListener(&first);
    render.addListener(&second);
    render.render();
    render.removeListener(&first);
    render.render();

    // Both "after" notes of the first pass still say 0, so the number goes up only when the last
    // listener has been told. A listener that has been removed hears nothing of the next pass.
    EXPECT_EQ(notes, (Texts{"before first 0", "before second 0", "after first 0", "after second 0",
                            "before second 1", "after second 1"}));
}

TEST_F(RenderContextTest, FailedBeginSceneRaisesAndDrawsNothing) {
    component(0, "tinted.fx", 0);
    backend.failures().failCall("BeginScene", gpu::D3DERR_DEVICELOST);
    backend.log().clear();
    try {
        pass();
        FAIL() << "no error raised";
    } catch (const trelis::EDXError& error) {
        EXPECT_STREQ(error.what(), "failed to begin scene");
        EXPECT_EQ(error.result(), gpu::D3DERR_DEVICELOST);
    }
    // EndScene is missing from the log as well: a scene that did not begin must not be ended. The
    // failed pass leaves the frame number as it was.
    EXPECT_EQ(calls({"DrawIndexedPrimitive", "Effect.Begin", "EndScene"}), Texts{});
    EXPECT_EQ(render.frameNumber(), 0);
}

TEST_F(RenderContextTest, FailedEndSceneRaisesBeforeTheListenersAndTheCount) {
    Texts notes;
    NotedRenderListener listener(notes, "listener");
    render.addListener(&listener);
    backend.failures().failCall("EndScene", gpu::D3DERR_DRIVERINTERNALERROR);
    try {
        render.render();
        FAIL() << "no error raised";
    } catch (const trelis::EDXError& error) {
        EXPECT_STREQ(error.what(), "failed to end scene");
        EXPECT_EQ(error.result(), gpu::D3DERR_DRIVERINTERNALERROR);
    }
    // The end of a pass runs in the order EndScene, afterRender, frame number. An error in the
    // first step therefore leaves out the other two, and a listener can get a beforeRender without
    // its afterRender.
    EXPECT_EQ(notes, Texts{"before listener 0"});
    EXPECT_EQ(render.frameNumber(), 0);
}

// A draw that fails ends the effects and the scene before the error passes on, so
// the next pass can begin the scene again.
TEST_F(RenderContextTest, PassAfterAFailedDrawBeginsAgain) {
    component(1, "tinted.fx", 0);
    backend.failures().failCall("DrawIndexedPrimitive", gpu::E_FAIL);
    EXPECT_THROW(pass(), trelis::EDXError);
    // Direct3D refuses BeginScene while a scene is open, so a scene left open here would make the
    // next pass fail as well.
    EXPECT_FALSE(device->inScene());

    backend.log().clear();
    pass();
    EXPECT_EQ(calls({"BeginScene", "DrawIndexedPrimitive", "EndScene"}),
              (Texts{"BeginScene()", drawOf(1), "EndScene()"}));
    // Two passes were started but only the second is counted; the one that raised is not.
    EXPECT_EQ(render.frameNumber(), 1);
}

// Without "_global.fx" the first pass raises the bundle's error before the scene; the passes
// after draw the queues, the camera set on their effects, and do not try the file again.
TEST_F(RenderContextTest, MissingGlobalEffectRaisesOnceThenTheQueuesDrawWithoutIt) {
    const std::filesystem::path folder =
        std::filesystem::path(TAMBLO_TEST_OUTPUT_DIR) / "RenderContext" / "no-global";
    std::filesystem::create_directories(folder);
    // The folder is not removed after the test, so a copy from an earlier run may be there;
    // without overwrite_existing copy_file would then raise an error.
    std::filesystem::copy_file(directory("fx") + "tinted.fx", folder / "tinted.fx",
                               std::filesystem::copy_options::overwrite_existing);
    trelis::EffectBundle withoutGlobal(folder.string() + "/");
    withoutGlobal.onDeviceCreated();
    trelis::RenderContext context(withoutGlobal);
    // The registry keeps the first context set under a key: made anew with this one.
    trelis::ContextRegistry::destroy();
    // Destroying the registry dropped every entry, so the visibility context has to be set again
    // beside the new render context.
    trelis::ContextRegistry::instance().set(trelis::contextKey::render, &context);
    trelis::ContextRegistry::instance().set(trelis::contextKey::vis, &visibility);
    // Made after the context, so they leave it before it goes.
    trelis::RenderList parts;
    parts.enable();
    trelis::MeshRenderComponent part(meshes.getResource("subsets.x"), 1, "tinted.fx", 0, &world);
    parts.addMember(&part);
    part.enable();
    backend.log().clear();
    try {
        visibility.run();
        context.render();
        FAIL() << "no error raised";
    } catch (const trelis::EDXError& error) {
        // Only the start is compared, because the message goes on with the path of the file, which
        // depends on the output folder. The full line is checked at the end of the test.
        EXPECT_THAT(error.what(), ::testing::StartsWith("failed to compile effect '_global.fx'"));
    }
    EXPECT_EQ(backend.log().count("BeginScene"), 0u);
    EXPECT_EQ(context.globalEffect(), nullptr);

    for (int again = 0; again < 2; ++again) {
        backend.log().clear();
        visibility.run();
        EXPECT_NO_THROW(context.render());
        // The camera reaches the drawn effect without the global pass.
        EXPECT_EQ(calls({"BeginScene", "Effect.SetValue", "DrawIndexedPrimitive", "EndScene"}),
                  (Texts{"BeginScene()", "Effect#1.SetValue(mView)",
                         "Effect#1.SetValue(mProjection)", "Effect#1.SetValue(vEye)",
                         "Effect#1.SetValue(mWorld)", drawOf(1), "EndScene()"}));
    }
    // Three passes were started: the one that raised does not count, the two that drew do. The
    // error line appears once for all three, which shows that the file was not tried again.
    EXPECT_EQ(context.frameNumber(), 2);
    EXPECT_EQ(linesSaying("error> failed to compile effect '_global.fx': no file " +
                          (folder / "_global.fx").string()),
              1u);
    part.disable();
    parts.disable();
    withoutGlobal.onDeviceDeleted();
}

TEST_F(RenderContextTest, QueuesAreDrawnInIndexOrderWhateverTheOrderOfAdding) {
    component(0, "tinted.fx", 3);
    component(1, "tinted.fx", 0);
    component(2, "twopass.fx", 2);
    backend.log().clear();

    pass();

    // Queue 0 holds subset 1, queue 2 subset 2 and queue 3 subset 0. Subset 2 appears twice
    // because its effect has two passes.
    EXPECT_EQ(calls({"DrawIndexedPrimitive"}), (Texts{drawOf(1), drawOf(2), drawOf(2), drawOf(0)}));
}

TEST_F(RenderContextTest, SlotsAreDrawnInTheOrderTheyWereMade) {
    component(0, "twopass.fx", 0);
    component(1, "tinted.fx", 0);
    component(2, "twopass.fx", 0);
    backend.log().clear();

    pass();

    // Subsets 0 and 2 share the slot of "twopass.fx", which was made first. A slot draws all its
    // renderables in one effect pass before it goes on to the next, hence 0, 2, 0, 2 and not 0, 0,
    // 2, 2; the slot of "tinted.fx" follows.
    EXPECT_EQ(calls({"DrawIndexedPrimitive"}),
              (Texts{drawOf(0), drawOf(2), drawOf(0), drawOf(2), drawOf(1)}));
}

TEST_F(RenderContextTest,
       RemovingTheLastRenderableOfASlotDestroysItAndANewRequestAppendsAFreshOne) {
    trelis::RenderQueue& queue = render.queue(4);
    trelis::MeshRenderComponent& tinted = component(0, "tinted.fx", 4);
    component(1, "twopass.fx", 4);
    ASSERT_EQ(queue.slots().size(), 2u);

    // Disabling the component takes its renderable out of the queue. It was the only one in its
    // slot, so the slot goes too and "twopass.fx" moves to the front.
    tinted.disable();
    ASSERT_EQ(queue.slots().size(), 1u);
    EXPECT_EQ(queue.slots()[0]->effect(), effects.getResource("twopass.fx"));

    trelis::EffectSlot& fresh = queue.getSlot("tinted.fx");
    ASSERT_EQ(queue.slots().size(), 2u);
    // The new slot is placed last although "tinted.fx" was first before, so its place in the
    // drawing order has changed. An empty slot stays until something is removed from it, and
    // asking again returns the same one. The effect itself was kept by the bundle and is not
    // loaded a second time.
    EXPECT_EQ(queue.slots()[1].get(), &fresh);
    EXPECT_TRUE(fresh.renderables().empty());
    EXPECT_EQ(&queue.getSlot("tinted.fx"), &fresh);
    EXPECT_EQ(linesSaying("resource> fx loaded 'tinted.fx'"), 1u);
}

TEST_F(RenderContextTest, RemovingFromAnEffectWithoutSlotLoadsNothing) {
    trelis::Renderable stranger;
    // The removal must look for a slot without making one, since getSlot would add a slot and load
    // the effect.
    render.queue(0).removeRenderable(&stranger, "twopass.fx");
    EXPECT_TRUE(render.queue(0).slots().empty());
    EXPECT_EQ(linesSaying("resource> fx loaded 'twopass.fx'"), 0u);
}

TEST_F(RenderContextTest, EffectsSeeTheCameraThroughTheSharedGlobalParameters) {
    math::Matrix camera = math::matrixMultiply(math::matrixRotationY(0.7f),
                                               math::matrixTranslation(3.0f, -2.0f, 5.5f));
    camera(0, 1) = 0.25f; // a shear as well: the inverse is not just a transpose
    render.camera().setCameraMatrix(camera);
    const math::Matrix projection = math::matrixPerspectiveFovLH(0.9f, 1.5f, 0.5f, 200.0f);
    render.camera().setProjection(projection);
    component(0, "tinted.fx", 0);

    pass();

    for (const char* effect : {"_global.fx", "tinted.fx"}) {
        math::Matrix view;
        const std::vector<float> viewValue = valueOf(effect, name::mView, 16);
        std::copy(viewValue.begin(), viewValue.end(), view.values);
        // The view must be the inverse of the camera matrix, so their product is compared with the
        // identity. The tolerance allows for rounding in the inversion and the product.
        const math::Matrix product = math::matrixMultiply(view, camera);
        for (int i = 0; i < 16; ++i) {
            EXPECT_NEAR(product.values[i], math::matrixIdentity().values[i], 1e-5f)
                << effect << " element " << i;
        }
        EXPECT_EQ(valueOf(effect, name::vEye, 3), (std::vector<float>{3.0f, -2.0f, 5.5f}))
            << effect;
        EXPECT_EQ(valueOf(effect, name::mProjection, 16),
                  std::vector<float>(projection.values, projection.values + 16))
            << effect;
    }
    const math::Matrix& rotation = render.camera().rotation();
    // The rotation is the camera matrix with its translation row set to zero. The shear of 0.25
    // stays in it, so callers cannot count on a pure rotation.
    EXPECT_EQ(rotation.row3(3), (math::Vector3{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(rotation(0, 1), 0.25f);
    EXPECT_EQ(render.camera().eye(), (math::Vector4{3.0f, -2.0f, 5.5f, 1.0f}));
}

TEST_F(RenderContextTest, SingularCameraMatrixKeepsTheLastView) {
    render.camera().setCameraMatrix(math::matrixTranslation(1.0f, 2.0f, 3.0f));
    const math::Matrix view = render.camera().view();
    math::Matrix flat;
    // A zero on the diagonal leaves this matrix without an inverse, so no view can be derived from
    // it.
    flat(2, 2) = 0.0f;
    flat.setRow3(3, {4.0f, 5.0f, 6.0f});

    render.camera().setCameraMatrix(flat);

    EXPECT_EQ(render.camera().view(), view);
    // The eye still moves to the new position. After a singular matrix the eye and the view
    // therefore belong to different cameras, until a matrix that can be inverted is set.
    EXPECT_EQ(render.camera().eye(), (math::Vector4{4.0f, 5.0f, 6.0f, 1.0f}));
}

TEST_F(RenderContextTest, RenderListInADisabledGroupEndsOneBelowThePassCounterAndDrawsNothing) {
    component(0, "tinted.fx", 0);
    visibility.current().setEnabled(false);
    backend.log().clear();

    pass();
    pass();

    EXPECT_EQ(list.lastPass(), visibility.current().passCounter() - 1);
    EXPECT_EQ(backend.log().count("DrawIndexedPrimitive"), 0u);
    // Only the draws of the list are left out; both passes still begin the scene.
    EXPECT_EQ(backend.log().count("BeginScene"), 2u);
}

// F5: every effect is compiled again into the same proxies and the same pool, whose shared
// values stay; after rebindEffects the next pass sets its values on the new objects,
// through handles resolved on them.
TEST_F(RenderContextTest, PassAfterAReloadUsesTheNewEffectsWithResolvedHandles) {
    world = math::matrixTranslation(0.5f, 0.25f, 0.0f);
    render.camera().setCameraMatrix(math::matrixTranslation(1.0f, 2.0f, 3.0f));
    component(0, "tinted.fx", 0);
    pass();

    effects.reload();
    render.rebindEffects();
    // Read before any pass has run on the new objects, so the value can only come from the shared
    // pool.
    ASSERT_EQ(valueOf("tinted.fx", name::vEye, 3), (std::vector<float>{1.0f, 2.0f, 3.0f}));
    backend.log().clear();
    pass();

    EXPECT_EQ(linesSaying("resource> fx loaded '_global.fx'"), 2u);
    EXPECT_EQ(linesSaying("resource> fx loaded 'tinted.fx'"), 2u);
    EXPECT_EQ(valueOf("tinted.fx", name::vEye, 3), (std::vector<float>{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(valueOf("tinted.fx", name::mWorld, 16),
              std::vector<float>(world.values, world.values + 16));
    const auto setValues = backend.log().callsNamed("Effect.SetValue");
    // The four are mView, mProjection, vEye and mWorld. Their results are read from the log, so
    // that a call refused by a new object shows up here.
    EXPECT_EQ(setValues.size(), 4u);
    for (const auto& call : setValues) {
        EXPECT_EQ(call.result, gpu::D3D_OK) << call.text();
    }
    EXPECT_EQ(calls({"DrawIndexedPrimitive"}), Texts{drawOf(0)});
}

// An effect file that no longer compiles when the effects are reloaded keeps its previous
// effect, so drawing goes on; once the file is mended a reload takes the new one.
class RenderContextAfterFailedReload : public RenderContextTest,
                                       public ::testing::WithParamInterface<const char*> {
protected:
    RenderContextAfterFailedReload() {
        // Leftovers of an interrupted run must go first, because copy raises an error on a file
        // that already exists. Called without options, it takes the files directly in the folder
        // and none from subfolders.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        std::filesystem::copy(directory("fx"), folder_);
    }
    ~RenderContextAfterFailedReload() override { std::filesystem::remove_all(folder_); }

    void writeEffect(const std::string& name, const std::string& text) {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before a reload reads it.
        std::ofstream(folder_ / name, std::ios::trunc) << text;
    }
    std::string original(const std::string& name) {
        std::ifstream file(directory("fx") + name);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    std::string folder() const { return folder_.string() + "/"; }

private:
    // Set before the constructor's body uses it. The name of a parameterized test ends in a slash
    // and an index, such as "/0" for "_global.fx" and "/1" for "tinted.fx", so each case works in
    // a folder of its own.
    std::filesystem::path folder_ = std::filesystem::path(TAMBLO_TEST_OUTPUT_DIR) /
                                    "renderer-failed-reload" /
                                    ::testing::UnitTest::GetInstance()->current_test_info()->name();
};

TEST_P(RenderContextAfterFailedReload, DrawingGoesOnWithThePreviousEffectAndTheMendedFileLoads) {
    const std::string broken = GetParam();
    trelis::EffectBundle reloaded(folder());
    reloaded.onDeviceCreated();
    trelis::RenderContext context(reloaded);
    trelis::RenderableMesh renderable(1, meshes.getResource("subsets.x"));
    renderable.params().addPointer(name::mWorld, sizeof world, &world);
    context.queue(0).getSlot("tinted.fx").addRenderable(&renderable);
    const auto drawnPass = [&] {
        // The renderable is put into the slot directly, with no component or render list to stamp
        // it. A completed pass raises the frame number, so the stamp has to be renewed before each
        // one.
        renderable.setFrameStamp(context.frameNumber());
        backend.log().clear();
        context.render();
        return backend.log().count("DrawIndexedPrimitive");
    };
    ASSERT_EQ(drawnPass(), 1u);

    const auto* previous = reloaded.getResource(broken)->object;
    writeEffect(broken, "technique {");
    EXPECT_THROW(reloaded.reload(), trelis::EDXError);
    // The reload raises, yet the bundle still holds the very same object, so pointers taken before
    // it stay usable.
    EXPECT_EQ(reloaded.getResource(broken)->object, previous);
    EXPECT_EQ(drawnPass(), 1u);

    writeEffect(broken, original(broken));
    reloaded.reload();
    EXPECT_NE(reloaded.getResource(broken)->object, previous);
    EXPECT_EQ(drawnPass(), 1u);
    for (const auto& call : backend.log().callsNamed("Effect.SetValue")) {
        EXPECT_EQ(call.result, gpu::D3D_OK) << call.text();
    }
    // Again three camera values and the world matrix, all set without an error on the effects in
    // use after the reload.
    EXPECT_EQ(backend.log().count("Effect.SetValue"), 4u);

    // The slot refers to a local that is destroyed before the context, so it has to be taken out
    // by hand.
    context.queue(0).removeRenderable(&renderable, "tinted.fx");
    reloaded.onDeviceDeleted();
}

// One case breaks the effect that brackets the scene, the other the effect the mesh is drawn with.
INSTANTIATE_TEST_SUITE_P(BrokenEffect, RenderContextAfterFailedReload,
                         ::testing::Values("_global.fx", "tinted.fx"));

} // namespace
