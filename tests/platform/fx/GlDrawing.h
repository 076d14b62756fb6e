#pragma once

#include "platform/asset/Mesh.h"
#include "platform/fx/CreateEffect.h"
#include "platform/gpu/Image.h"
#include "tests/support/HeadlessGlDevice.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace fx {

// Gives back the one reference a unique_ptr holds.
struct Releasing {
    template <class T> void operator()(T* object) const { object->Release(); }
};
using EffectPtr = std::unique_ptr<Effect, Releasing>;
using MeshPtr = std::unique_ptr<asset::Mesh, Releasing>;
using PoolPtr = std::unique_ptr<EffectPool, Releasing>;

// A 64 x 64 headless GL device for effect pixel tests, with helpers that load
// effects and meshes from the fixtures and draw a mesh subset.
class GlDrawing : public testing::Test {
protected:
    static constexpr int kSize = 64;

    void SetUp() override;

    // An effect from tests/fixtures/fx; fails the test when it does not compile.
    EffectPtr loadEffect(const char* name, EffectPool* pool = nullptr);
    // A managed mesh from tests/fixtures/asset.
    MeshPtr loadMesh(const char* name);

    void beginFrame(gpu::D3DCOLOR clearColor);
    // Draws one subset of the mesh with whatever the device has set, as the
    // renderable mesh does.
    void drawSubset(asset::Mesh& mesh, std::uint32_t subset);
    // Ends the scene, presents and saves the picture as TAMBLO_TEST_OUTPUT_DIR/<name>.png.
    gpu::Image endFrame(const std::string& name);

    template <class T> void set(Effect& effect, const char* name, const T& value) {
        ASSERT_EQ(effect.SetValue(effect.GetParameterByName(nullptr, name), &value, sizeof value),
                  gpu::D3D_OK)
            << name;
    }

    testsupport::HeadlessGlDevice gl_;
};

// A pixel as "r g b" bytes, for readable comparisons.
std::string rgbOf(const gpu::Image& image, int x, int y);

} // namespace fx
