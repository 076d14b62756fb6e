/*
 * Runs the real bundles together through one DeviceResourceList against a recording device. The
 * fixture adds the bundles in a fixed order and sends created and then restored; its destructor
 * sends invalidated and then deleted. Tests register or load resources in between, repeat parts of
 * that cycle, and read the outcome from the proxies, the device's call log and the console.
 * Managed objects last from created to deleted, while default-pool objects last from restored to
 * invalidated, and much of the checking is about that difference.
 */
#include "resource/DeviceResourceList.h"
#include "resource/EffectBundle.h"
#include "resource/IndexBufferBundle.h"
#include "resource/IndexFiller.h"
#include "resource/MeshBundle.h"
#include "resource/SharedTextureBundle.h"
#include "resource/TextureBundle.h"
#include "resource/VertexDeclBundle.h"

#include "DataDirectory.h"
#include "engine/console/EDXError.h"
#include "renderer/gfx/geometry/DynamicVBManager.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/RecordedDevice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

using ::testing::ElementsAre;

// Writes the indices 0, 1, 2, 2, 1, 3 (two triangles of a quad).
class QuadFiller : public trelis::IndexFiller {
public:
    // The ASSERT macros return from this function alone, so a mismatch marks the test as failed
    // but leaves the buffer unfilled and the test running. Offset and size 0 lock the whole
    // buffer, which must hold the 12 bytes copied here.
    void fill(trelis::ResourceProxy<gpu::IndexBuffer>& proxy, std::int32_t count,
              gpu::D3DFORMAT format) override {
        // Counted before the checks, so that a call with wrong arguments shows up in the total
        // too.
        ++fills;
        ASSERT_EQ(count, 6);
        ASSERT_EQ(format, gpu::D3DFMT_INDEX16);
        const std::uint16_t quad[6] = {0, 1, 2, 2, 1, 3};
        void* data = nullptr;
        ASSERT_EQ(proxy.object->Lock(0, 0, &data, 0), gpu::D3D_OK);
        std::memcpy(data, quad, sizeof(quad));
        proxy.object->Unlock();
    }
    int fills = 0;
};

// The names of the device's create and release calls, in order, with the
// creation arguments that tell the bundles apart.
std::vector<std::string> creationsAndReleases(gpu::recording::CallLog& log) {
    std::vector<std::string> texts;
    for (const std::string& text : log.texts()) {
        // A creation is recognised by its start, because rfind with position 0 can match nowhere
        // else. A release begins with the object's name, as in "Texture#1.Release()", so that text
        // is searched for anywhere.
        if (text.rfind("Create", 0) == 0 || text.find(".Release()") != std::string::npos) {
            texts.push_back(text);
        }
    }
    return texts;
}

class DeviceLifeCycleTest : public ::testing::Test {
protected:
    // The order of this list is the order in which the bundles hear of device changes, and the
    // long log comparison below depends on it. Shared textures come before effects, for example,
    // so on invalidation a texture's bundle releases it before an effect drops its own reference.
    DeviceLifeCycleTest() {
        // The engine host's order.
        for (trelis::DeviceResource* resource : std::initializer_list<trelis::DeviceResource*>{
                 &sharedTextures, &dynamicVertices, &textures, &meshes, &effects, &declarations,
                 &indexBuffers}) {
            list.add(resource);
        }
        // Created comes first and makes the managed objects; restored then makes the default-pool
        // ones, such as the dynamic vertex buffer.
        list.onDeviceCreated();
        list.onDeviceRestored();
    }

    // The reverse pair: default-pool objects go first, then the managed ones. One test ends with
    // the device created but not restored, so the invalidation sent here must also cope with
    // default-pool objects that are already gone.
    ~DeviceLifeCycleTest() override {
        list.onDeviceInvalidated();
        list.onDeviceDeleted();
    }

    // Declared first and therefore destroyed last, after the bundles that hold objects of this
    // device.
    testsupport::RecordedDevice recorded;
    DataDirectory data;
    testsupport::ConsoleCapture console{"resource", "error"};
    trelis::TextureBundle textures{data.sub("tex")};
    trelis::MeshBundle meshes{data.sub("mesh")};
    trelis::EffectBundle effects{data.sub("fx")};
    trelis::SharedTextureBundle sharedTextures;
    trelis::VertexDeclBundle declarations;
    trelis::IndexBufferBundle indexBuffers;
    // The size is 2 * 1024 * 1024 = 2097152 bytes, which reappears in the last expected
    // CreateVertexBuffer call.
    trelis::DynamicVBManager dynamicVertices{2 * 1024 * 1024};
    trelis::DeviceResourceList list;
    QuadFiller filler;
};

TEST_F(DeviceLifeCycleTest, ProxiesFollowTheDeviceThroughTheListInItsOrder) {
    auto* texture = textures.getResource("rgb.png");
    auto* mesh = meshes.getResource("ground.x");
    auto* effect = effects.getResource("textured.fx");
    auto* target = sharedTextures.add("target", {64, 64, 1, gpu::D3DUSAGE_RENDERTARGET,
                                                 gpu::D3DFMT_A8R8G8B8, gpu::D3DPOOL_DEFAULT});
    auto* declaration = declarations.add(
        "position",
        {{0, 0, gpu::D3DDECLTYPE_FLOAT3, gpu::D3DDECLMETHOD_DEFAULT, gpu::D3DDECLUSAGE_POSITION, 0},
         gpu::D3DDECL_END()});
    auto* quad = indexBuffers.add("quad", {6, gpu::D3DFMT_INDEX16, &filler});
    // Reads the proxies anew on each call, so the same lambda serves before deletion, after it and
    // after the new creation. The render target is left out because it already disappears on
    // invalidation and is checked separately.
    const auto deviceObjects = [&] {
        return std::vector<const void*>{texture->object, mesh->object, effect->object,
                                        declaration->object, quad->object};
    };
    for (const void* object : deviceObjects()) {
        EXPECT_NE(object, nullptr);
    }
    ASSERT_NE(target->object, nullptr) << "the device is restored: made at once";
    // Drops the calls made so far, but the object numbers carry on. Texture#1 is therefore the
    // loaded picture and Texture#2 the render target, while VertexBuffer#1 is the dynamic buffer
    // made in the fixture's constructor.
    recorded.backend.log().clear();

    // The effect holds the default-pool texture through a parameter until it is
    // told the device is lost.
    fx::D3DXHANDLE base = effect->object->GetParameterByName(nullptr, "tBase");
    gpu::Texture* bound = target->object;
    // A texture parameter is set through the address of the pointer. The effect takes a reference
    // of its own, which is why Texture#2 is released twice in the expected log.
    ASSERT_EQ(effect->object->SetValue(base, &bound, sizeof(bound)), gpu::D3D_OK);

    list.onDeviceInvalidated();
    EXPECT_EQ(target->object, nullptr);
    EXPECT_EQ(dynamicVertices.buffer().object, nullptr);
    // Starts out as the old pointer and not as null, so the check below passes only if GetValue
    // really wrote a null. A call that failed and wrote nothing would be noticed.
    gpu::Texture* stillBound = bound;
    effect->object->GetValue(base, &stillBound, sizeof(stillBound));
    EXPECT_EQ(stillBound, nullptr) << "OnLostDevice let go of the default-pool texture";
    EXPECT_NE(texture->object, nullptr) << "managed objects stay through a reset";

    list.onDeviceDeleted();
    for (const void* object : deviceObjects()) {
        EXPECT_EQ(object, nullptr);
    }
    EXPECT_EQ(effects.pool(), nullptr);
    // Null proxies alone do not prove that the objects are gone, since a reference could have
    // leaked. The backend's own count of live objects settles it.
    for (const char* kind :
         {"Texture", "VertexBuffer", "IndexBuffer", "VertexDeclaration", "Program"}) {
        EXPECT_EQ(recorded.backend.objects().liveCount(kind), 0u) << kind << " left after deletion";
    }

    list.onDeviceCreated();
    list.onDeviceRestored();
    // Callers keep proxy pointers for a long time, so a new device has to refill the same proxies
    // and not make new ones.
    EXPECT_EQ(textures.getResource("rgb.png"), texture);
    EXPECT_EQ(meshes.getResource("ground.x"), mesh);
    EXPECT_EQ(effects.getResource("textured.fx"), effect);
    EXPECT_EQ(sharedTextures.getResource("target"), target);
    EXPECT_EQ(declarations.getResource("position"), declaration);
    EXPECT_EQ(indexBuffers.getResource("quad"), quad);
    for (const void* object : deviceObjects()) {
        EXPECT_NE(object, nullptr);
    }
    EXPECT_NE(target->object, nullptr);
    EXPECT_NE(effects.pool(), nullptr);

    // The sizes follow from the resources: the mesh has 9 indices of 2 bytes, giving 18, and the
    // quad has 6, giving 12. The releases run in list order within each phase, and the creations
    // repeat that order.
    EXPECT_THAT(
        creationsAndReleases(recorded.backend.log()),
        ElementsAre(
            // invalidated: shared textures, dynamic vertices, the effect
            // (its parameter's reference to the default-pool texture)
            "Texture#2.Release()", "VertexBuffer#1.Release()", "Texture#2.Release()",
            // deleted: texture, mesh (its index and vertex buffer), effect,
            // declaration, index buffer
            "Texture#1.Release()", "IndexBuffer#1.Release()", "VertexBuffer#2.Release()",
            "Program#1.Release()", "VertexDeclaration#1.Release()", "IndexBuffer#2.Release()",
            // created: texture, mesh, effect, declaration, index buffer
            "CreateTexture(4, 4, 3, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED)",
            "CreateVertexBuffer(224, 0, 0x112, D3DPOOL_MANAGED)",
            "CreateIndexBuffer(18, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED)",
            "CreateProgram(18 lines, 13 lines)",
            "CreateVertexDeclaration({(0, 0, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_POSITION, 0)})",
            "CreateIndexBuffer(12, 0x8, D3DFMT_INDEX16, D3DPOOL_MANAGED)",
            // restored: shared textures, dynamic vertices
            "CreateTexture(64, 64, 1, 0x1, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT)",
            "CreateVertexBuffer(2097152, 0x208, 0, D3DPOOL_DEFAULT)"));
}

TEST_F(DeviceLifeCycleTest, IndexBuffersAreCreatedAndFilledWithEveryDevice) {
    auto* quad = indexBuffers.add("quad", {6, gpu::D3DFMT_INDEX16, &filler});
    ASSERT_NE(quad->object, nullptr);
    gpu::D3DINDEXBUFFER_DESC desc;
    ASSERT_EQ(quad->object->GetDesc(&desc), gpu::D3D_OK);
    EXPECT_EQ(desc.Size, 12u) << "6 indices of 2 bytes";
    EXPECT_EQ(desc.Usage, gpu::D3DUSAGE_WRITEONLY);
    EXPECT_EQ(desc.Pool, gpu::D3DPOOL_MANAGED);

    // No restored call follows the new creation, because managed index buffers come back with
    // created alone.
    list.onDeviceInvalidated();
    list.onDeviceDeleted();
    list.onDeviceCreated();
    // Filled once when the quad was added and once for the new device. The contents are not
    // carried over, so the filler has to outlive its registration.
    EXPECT_EQ(filler.fills, 2);
    // Reads the bytes from the recording backend, since the buffer itself was created write-only.
    // The cast to a reference throws if the object is of another type.
    auto& stored =
        dynamic_cast<gpu::recording::RecordingIndexBuffer&>(*quad->object).store().bytes();
    std::uint16_t indices[6] = {};
    ASSERT_EQ(stored.size(), sizeof(indices));
    std::memcpy(indices, stored.data(), sizeof(indices));
    EXPECT_THAT(indices, ElementsAre(0, 1, 2, 2, 1, 3));
}

TEST_F(DeviceLifeCycleTest, DescriptionFailuresWriteTheirLineAndRegisterNothing) {
    struct Case {
        const char* what;
        const char* call;
        std::function<void()> add;
        const char* message;
    };
    // Each registration is wrapped in a function so that it runs after its failure has been armed
    // in the loop. The index buffer needs no filler, as its creation fails before there is
    // anything to fill.
    const Case cases[] = {
        {"shared texture", "CreateTexture",
         [&] {
             sharedTextures.add("t", {8, 8, 1, 0, gpu::D3DFMT_A8R8G8B8, gpu::D3DPOOL_DEFAULT});
         },
         "failed to create texture"},
        {"declaration", "CreateVertexDeclaration",
         [&] { declarations.add("d", {gpu::D3DDECL_END()}); }, "failed to create vertex decl"},
        {"index buffer", "CreateIndexBuffer",
         [&] {
             indexBuffers.add("i", {3, gpu::D3DFMT_INDEX32, nullptr});
         },
         "failed to create IB"},
    };
    for (const Case& c : cases) {
        // Leaves the console with this case's line alone, so the exact comparison at the end of
        // the loop body holds for every case.
        console.clear();
        recorded.backend.failures().failCall(c.call, gpu::E_OUTOFMEMORY);
        try {
            c.add();
            // Does not leave the test, unlike FAIL(), so the remaining cases still run.
            ADD_FAILURE() << c.what << " must raise";
        } catch (const trelis::EDXError& error) {
            EXPECT_EQ(error.result(), gpu::E_OUTOFMEMORY) << c.what;
            EXPECT_STREQ(error.what(), c.message) << c.what;
        }
        EXPECT_THAT(console.lines(), ElementsAre(std::string("error> ") + c.message)) << c.what;
    }
    EXPECT_EQ(sharedTextures.getResource("t"), nullptr);
    EXPECT_EQ(declarations.getResource("d"), nullptr);
    EXPECT_EQ(indexBuffers.getResource("i"), nullptr);
}

TEST_F(DeviceLifeCycleTest, DeclarationWithoutItsEndMarkerIsRefused) {
    recorded.backend.log().clear();
    EXPECT_THROW(
        declarations.add("open", {{0, 0, gpu::D3DDECLTYPE_FLOAT3, gpu::D3DDECLMETHOD_DEFAULT,
                                   gpu::D3DDECLUSAGE_POSITION, 0}}),
        trelis::EDXError);
    // The list is turned down before the device is asked: no creation call is recorded, yet the
    // error and its console line are those of a failed creation.
    EXPECT_EQ(recorded.backend.log().count("CreateVertexDeclaration"), 0u);
    EXPECT_THAT(console.lines(), ElementsAre("error> failed to create vertex decl"));
}

} // namespace
