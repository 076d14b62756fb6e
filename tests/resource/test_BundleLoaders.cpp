/*
 * Requests textures, meshes and effects by file name from their bundles on a recording device, and
 * checks the entries, the console lines and the device calls that result. A successful load writes
 * a "resource>" line and keeps an entry that later requests get back; a failed one writes to
 * "error>" and raises an EDXError with the loader's code. The fixture works on its own copy of the
 * data files, so tests may add and delete some. Bundles that hold device objects have to be told
 * that the device is invalidated and then deleted while it still exists.
 */
#include "resource/CollisionMeshBundle.h"
#include "resource/EffectBundle.h"
#include "resource/MeshBundle.h"
#include "resource/ReloadableBundleList.h"
#include "resource/TextureBundle.h"

#include "DataDirectory.h"
#include "engine/console/EDXError.h"
#include "engine/records/CurrentDevice.h"
#include "platform/asset/AssetResult.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/RecordedDevice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::StartsWith;

class BundleLoadersTest : public ::testing::Test {
protected:
    // This body runs before the members are destroyed, so the bundles give up their objects while
    // the recording device is still there.
    ~BundleLoadersTest() override {
        for (trelis::DeviceResource* bundle :
             std::initializer_list<trelis::DeviceResource*>{&textures, &meshes, &effects}) {
            bundle->onDeviceInvalidated();
            bundle->onDeviceDeleted();
        }
    }

    // Declared first and so destroyed last, after the bundles that use the device.
    testsupport::RecordedDevice recorded;
    DataDirectory data;
    testsupport::ConsoleCapture console{"resource", "error"};
    trelis::TextureBundle textures{data.sub("tex")};
    trelis::MeshBundle meshes{data.sub("mesh")};
    trelis::EffectBundle effects{data.sub("fx")};
};

TEST_F(BundleLoadersTest, TextureLoadsOncePerNameWithOneLine) {
    auto* first = textures.getResource("rgb.png");
    // The second request returns the same entry, adds no console line and makes no second
    // CreateTexture call.
    EXPECT_EQ(textures.getResource("rgb.png"), first);
    ASSERT_NE(first->object, nullptr);
    EXPECT_THAT(console.lines(), ElementsAre("resource> texture loaded 'rgb.png'"));
    EXPECT_EQ(recorded.backend.log().count("CreateTexture"), 1u);
    // The third argument is the number of levels: a 4 by 4 image has 3, of sizes 4, 2 and 1.
    EXPECT_THAT(recorded.backend.log().texts("CreateTexture"),
                ElementsAre("CreateTexture(4, 4, 3, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED)"))
        << "full chain, format from the file, managed";
}

TEST_F(BundleLoadersTest, NamesDifferingInCaseLoadTwoFiles) {
    // Needs a file system that keeps the two spellings apart as separate files.
    data.copy("tex", "rgb.png", "RGB.png");
    auto* lower = textures.getResource("rgb.png");
    auto* upper = textures.getResource("RGB.png");
    EXPECT_NE(lower, upper);
    EXPECT_THAT(console.lines(), ElementsAre("resource> texture loaded 'rgb.png'",
                                             "resource> texture loaded 'RGB.png'"));
    EXPECT_EQ(recorded.backend.log().count("CreateTexture"), 2u);
}

TEST_F(BundleLoadersTest, MissingMeshRaisesWithItsCodeAndLocationUntilTheFileExists) {
    // Two rounds, because a failure that had left an entry behind would make the second request
    // return it instead of raising.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            meshes.getResource("later.x");
            FAIL() << "a missing mesh must raise";
        } catch (const trelis::EDXError& error) {
            EXPECT_STREQ(error.what(), "failed to load mesh 'later.x'");
            EXPECT_EQ(error.result(), gpu::D3DERR_NOTFOUND);
            // The error carries the source position where it was raised, here in the bundle and
            // not in the loader beneath it.
            EXPECT_THAT(error.file(), EndsWith("MeshBundle.cpp"));
            EXPECT_GT(error.line(), 0);
            EXPECT_THAT(error.locationText(), StartsWith("file: "));
        }
    }
    EXPECT_THAT(console.lines(), ElementsAre("error> failed to load mesh 'later.x'",
                                             "error> failed to load mesh 'later.x'"))
        << "nothing was stored, so the second request tried again";

    // The same name loads once the file is there, so earlier failures are not remembered.
    data.copy("mesh", "ground.x", "later.x");
    auto* mesh = meshes.getResource("later.x");
    ASSERT_NE(mesh->object, nullptr);
    EXPECT_EQ(mesh->object->GetNumFaces(), 3u);
    EXPECT_EQ(console.lines().back(), "resource> mesh loaded 'later.x'");
}

TEST_F(BundleLoadersTest, LoadFailuresNameTheResourceAndCarryTheLoadersCode) {
    // One failing request: the code its error has to carry, and every console line it has to
    // write, in order.
    struct Case {
        const char* what;
        std::function<void()> load;
        gpu::HRESULT code;
        std::vector<std::string> lines;
    };
    // Textures and meshes give one line. Effects give two: first the compiler's report with the
    // full path, then the line of the error itself. For a missing effect, that second line also
    // names the path that was tried.
    const Case cases[] = {
        {"undecodable texture",
         [&] { textures.getResource("broken.png"); },
         asset::D3DXERR_INVALIDDATA,
         {"error> failed to load texture 'broken.png'"}},
        {"malformed mesh",
         [&] { meshes.getResource("broken.x"); },
         asset::D3DXERR_INVALIDDATA,
         {"error> failed to load mesh 'broken.x'"}},
        {"effect that does not compile",
         [&] { effects.getResource("broken.fx"); },
         gpu::E_FAIL,
         {"error> failed to compile effect 'broken.fx'" + data.sub("fx") +
              "broken.fx(6): error: unknown render state 'CulMode'",
          "error> failed to compile effect 'broken.fx'"}},
        {"missing effect",
         [&] { effects.getResource("none.fx"); },
         gpu::D3DERR_NOTFOUND,
         {"error> failed to compile effect 'none.fx'" + data.sub("fx") +
              "none.fx: error: cannot read the file",
          "error> failed to compile effect 'none.fx': no file " + data.sub("fx") + "none.fx"}},
    };
    for (const Case& c : cases) {
        console.clear();
        try {
            c.load();
            ADD_FAILURE() << c.what << " must raise";
        } catch (const trelis::EDXError& error) {
            EXPECT_EQ(error.result(), c.code) << c.what;
            // The last console line is the error's own message behind the channel prefix, so the
            // log and the exception tell the same story.
            EXPECT_EQ(std::string("error> ") + error.what(), c.lines.back()) << c.what;
        }
        EXPECT_EQ(console.lines(), c.lines) << c.what;
    }
}

// Files that crashed the old mesh importer or made the texture loader decode
// gigabytes: each is one "failed to load" line and an error, nothing more.
TEST_F(BundleLoadersTest, RefusedFilesGiveTheFailedToLoadLine) {
    const std::string folder = TAMBLO_FIXTURES_DIR "/asset/refused/";
    // These bundles read the fixture folder directly and are local to the test. The fixture's
    // destructor does not know them, so they get their device messages at the end of this test.
    trelis::TextureBundle refusedTextures(folder);
    trelis::MeshBundle refusedMeshes(folder);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order; sorting makes runs and their failure output
    // repeatable.
    std::sort(names.begin(), names.end());
    // Pins the number of files, since the loop would pass without checking anything if the folder
    // were empty.
    ASSERT_EQ(names.size(), 12u);
    for (const std::string& name : names) {
        console.clear();
        const bool mesh = name.ends_with(".x");
        // The two bundles return different pointer types; casting both to void gives the
        // conditional a single type.
        EXPECT_THROW(mesh ? static_cast<void>(refusedMeshes.getResource(name))
                          : static_cast<void>(refusedTextures.getResource(name)),
                     trelis::EDXError)
            << name;
        EXPECT_THAT(console.lines(),
                    ElementsAre("error> failed to load " + std::string(mesh ? "mesh" : "texture") +
                                " '" + name + "'"));
    }
    for (trelis::DeviceResource* bundle :
         std::initializer_list<trelis::DeviceResource*>{&refusedTextures, &refusedMeshes}) {
        bundle->onDeviceInvalidated();
        bundle->onDeviceDeleted();
    }
}

TEST_F(BundleLoadersTest, EffectWarningsGoToErrorAndTheEffectIsStored) {
    effects.onDeviceCreated();
    // A warning does not stop the load: the report goes to "error", the effect is kept and its
    // loaded line follows. The repeated request adds nothing to either channel.
    auto* effect = effects.getResource("twice.fx");
    ASSERT_NE(effect->object, nullptr);
    EXPECT_EQ(effects.getResource("twice.fx"), effect);
    EXPECT_THAT(
        console.lines(),
        ElementsAre("error> failed to compile effect 'twice.fx'" + data.sub("fx") +
                        "twice.fx(7): warning: 'CullMode' is set twice; the last value holds",
                    "resource> fx loaded 'twice.fx'"));
}

TEST_F(BundleLoadersTest, EffectsShareTheParametersTheyDeclareSharedThroughThePool) {
    effects.onDeviceCreated();
    fx::Effect* global = effects.getResource("_global.fx")->object;
    fx::Effect* textured = effects.getResource("textured.fx")->object;
    // Set through one effect and read back through the other, which never had it set itself. The
    // target starts as all zeros, so a match can only come from the shared value.
    const float view[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1};
    ASSERT_EQ(global->SetValue(global->GetParameterByName(nullptr, "mView"), view, sizeof(view)),
              gpu::D3D_OK);
    float seen[16] = {};
    ASSERT_EQ(
        textured->GetValue(textured->GetParameterByName(nullptr, "mView"), seen, sizeof(seen)),
        gpu::D3D_OK);
    EXPECT_THAT(seen, ::testing::ElementsAreArray(view));
}

TEST_F(BundleLoadersTest, RequestWithoutADeviceFailsCleanly) {
    // Takes away only the current device; the recording device itself lives on and is made current
    // again at the end of the test.
    trelis::setCurrentDevice(nullptr);
    try {
        textures.getResource("rgb.png");
        FAIL() << "no device, no texture";
    } catch (const trelis::EDXError& error) {
        EXPECT_EQ(error.result(), gpu::D3DERR_INVALIDCALL);
    }
    EXPECT_THAT(console.lines(), ElementsAre("error> failed to load texture 'rgb.png'"));
    trelis::setCurrentDevice(recorded.device);
}

TEST_F(BundleLoadersTest, ReloadAllWritesEveryLoadedLineAgain) {
    // Only this bundle is left out of the device messages; it joins the others for the reload.
    trelis::CollisionMeshBundle collisionMeshes(data.sub("mesh"));
    trelis::ReloadableBundleList reloadables;
    for (trelis::ReloadableBundle* bundle : std::initializer_list<trelis::ReloadableBundle*>{
             &textures, &meshes, &effects, &collisionMeshes}) {
        reloadables.add(bundle);
    }
    // The requests below follow the order in which the bundles were added, and for effects the
    // order of loading. The reload goes through them in that same order, which is what lets its
    // lines be compared with these one for one.
    effects.onDeviceCreated();
    textures.getResource("rgb.png");
    meshes.getResource("ground.x");
    effects.getResource("_global.fx");
    effects.getResource("textured.fx");
    collisionMeshes.getResource("ground.x");
    // Copied before the capture is cleared, to serve as the expected output of the reload.
    const std::vector<std::string> loaded = console.lines();
    console.clear();

    reloadables.reloadAll();
    EXPECT_EQ(console.lines(), loaded);
    EXPECT_THAT(loaded,
                ElementsAre("resource> texture loaded 'rgb.png'",
                            "resource> mesh loaded 'ground.x'", "resource> fx loaded '_global.fx'",
                            "resource> fx loaded 'textured.fx'",
                            "resource> collision mesh loaded 'ground.x'"));
}

// A file that no longer loads keeps its entry's previous texture; the others take their new
// ones, and the failure is reported.
TEST_F(BundleLoadersTest, FailedReloadKeepsTheFailingEntrysPreviousObjectAndReloadsTheRest) {
    // Three entries with the failing one in the middle, so the test sees both what was reloaded
    // before the failure and what still has to be reloaded after it.
    data.copy("tex", "rgb.png", "a.png");
    data.copy("tex", "rgb.png", "b.png");
    data.copy("tex", "rgb.png", "c.png");
    auto* a = textures.getResource("a.png");
    auto* b = textures.getResource("b.png");
    auto* c = textures.getResource("c.png");
    // Kept only to compare addresses. The old texture of a is released by the reload and must not
    // be used through this pointer.
    const auto* previousA = a->object;
    const auto* previousB = b->object;
    std::filesystem::remove(data.sub("tex") + "b.png");
    console.clear();

    // The error comes out only after the whole bundle has been gone through: the line for c
    // follows the failure of b. Entry pointers stay valid, and only the objects in them change.
    EXPECT_THROW(textures.reload(), trelis::EDXError);
    EXPECT_NE(a->object, nullptr);
    EXPECT_NE(a->object, previousA);
    EXPECT_EQ(b->object, previousB);
    EXPECT_NE(c->object, nullptr);
    // Three live textures also mean that the old ones of a and c were released, since keeping them
    // would give five.
    EXPECT_EQ(recorded.backend.objects().liveCount("Texture"), 3u)
        << "the new a and c, the previous b";
    EXPECT_THAT(console.lines(), ElementsAre("resource> texture loaded 'a.png'",
                                             "error> failed to load texture 'b.png'",
                                             "resource> texture loaded 'c.png'"));
}

} // namespace
