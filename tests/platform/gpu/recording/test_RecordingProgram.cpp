/*
 * Checks how the recording device creates shader programs from GLSL text. Uniforms are found by
 * their declarations in the two sources, given locations, and then hold the values set through the
 * program, with type and size checked on each call. Sources that break a rule are refused with a
 * compiler-style log. The language version and the absent feature come from the catalog, which the
 * fixture changes before it creates the system and the device.
 */
#include "platform/gpu/recording/RecordingBackend.h"

#include "platform/gpu/Program.h"

#include <gtest/gtest.h>

namespace gpu::recording {
namespace {

// The declarations give mWorld location 0, mView 1, mProjection 2 and lights 3 to 5, one for each
// array element. The commented-out uniform must not get one.
constexpr const char* vertexSource = R"(#version 330
layout(location = 0) in vec3 position;
uniform mat4 mWorld;
uniform mat4 mView, mProjection; // two at once
uniform vec4 lights[3];
/* uniform float commented; */
void main() { gl_Position = vec4(position, 1.0) * mWorld * mView * mProjection; }
)";

// The array lights is declared here again and shares the locations from the vertex source, so
// tBase follows at 6 and dwCull at 7.
constexpr const char* fragmentSource = R"(#version 330
uniform sampler2D tBase;
uniform vec4 lights[3];
uniform int dwCull;
out vec4 color;
void main() { color = texture(tBase, vec2(0.5)); }
)";

class RecordingProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        // find returns a pointer into the backend's own catalog, so binding a reference to it
        // edits the catalog in place. A copy would leave the backend unchanged.
        DeviceTypeConfig& hal = *backend.catalog().adapters[0].find(D3DDEVTYPE_HAL);
        hal.shadingLanguageVersion = 400;
        hal.missingFeatures = {"textureGather"};
        system = backend.createSystem();
        D3DPRESENT_PARAMETERS parameters;
        ASSERT_EQ(system->CreateDevice(0, D3DDEVTYPE_HAL, &window,
                                       D3DCREATE_HARDWARE_VERTEXPROCESSING, &parameters, &device),
                  D3D_OK);
    }

    void TearDown() override {
        EXPECT_EQ(device->Release(), 0u);
        EXPECT_EQ(system->Release(), 0u);
        EXPECT_EQ(backend.objects().liveCount(), 0u) << backend.objects().describe();
    }

    RecordingBackend backend;
    RecordingWindow window;
    gpu::System* system = nullptr;
    gpu::Device* device = nullptr;
};

TEST_F(RecordingProgramTest, UniformsGetLocationsInDeclarationOrderAndKeepTheirValues) {
    gpu::Program* program = nullptr;
    // Old text in the string shows that a successful creation empties it.
    std::string log = "stale";
    ASSERT_EQ(device->CreateProgram(vertexSource, fragmentSource, &program, &log), D3D_OK);
    EXPECT_EQ(log, "");
    EXPECT_EQ(device->GetShadingLanguageVersion(), 400u);

    EXPECT_EQ(program->GetUniformLocation("mWorld"), 0);
    EXPECT_EQ(program->GetUniformLocation("mProjection"), 2);
    // The array starts at 3, so its element 2 is at 5. An index of 3 is past the end and gives -1,
    // like an unknown name.
    EXPECT_EQ(program->GetUniformLocation("lights[2]"), 5);
    EXPECT_EQ(program->GetUniformLocation("tBase"), 6);
    EXPECT_EQ(program->GetUniformLocation("dwCull"), 7);
    EXPECT_EQ(program->GetUniformLocation("commented"), -1);
    EXPECT_EQ(program->GetUniformLocation("lights[3]"), -1);

    const float colour[8] = {1, 0, 0, 1, 0, 1, 0, 1};
    // Eight floats fill two vec4 elements, starting at element 1. Element 0 keeps the zeros that
    // uniforms start with.
    EXPECT_EQ(program->SetFloatsByName("lights[1]", colour, 8), D3D_OK);
    const std::int32_t unit = 2;
    EXPECT_EQ(program->SetIntsByName("tBase", &unit, 1), D3D_OK);
    // The public interface has no access to stored values, so the test casts to the recording
    // class. A cast to a reference throws if the type is wrong.
    const auto& uniforms = dynamic_cast<RecordingProgram&>(*program).uniforms();
    EXPECT_EQ(uniforms.find("lights")->floats,
              (std::vector<float>{0, 0, 0, 0, 1, 0, 0, 1, 0, 1, 0, 1}));
    EXPECT_EQ(uniforms.find("tBase")->ints, (std::vector<std::int32_t>{2}));
    // A call made by name is logged under SetFloats, with the name in place of the location.
    EXPECT_TRUE(backend.log().contains("Program#1.SetFloats(lights[1], [1, 0, 0, 1, 0, 1, 0, 1])"));

    struct Case {
        const char* what;
        int location;
        std::uint32_t count;
        bool floats;
        HRESULT expected;
    };
    // Location -1 is accepted and ignored, so callers need not check for absent uniforms. Fifteen
    // floats do not fill a 16-float matrix, and 8 floats from location 5 need two elements where
    // only the last is left.
    const Case cases[] = {
        {"absent uniform", -1, 16, true, D3D_OK},
        {"unknown location", 99, 1, true, D3DERR_INVALIDCALL},
        {"part of an element", 0, 15, true, D3DERR_INVALIDCALL},
        {"past the array", 5, 8, true, D3DERR_INVALIDCALL},
        {"floats into a sampler", 6, 1, true, D3DERR_INVALIDCALL},
        {"ints into a matrix", 0, 1, false, D3DERR_INVALIDCALL},
        {"int uniform", 7, 1, false, D3D_OK},
    };
    // Sixteen floats are enough for the largest count in the cases.
    const float matrix[16] = {};
    const std::int32_t ints[1] = {3};
    for (const Case& c : cases) {
        const HRESULT result = c.floats ? program->SetFloats(c.location, matrix, c.count)
                                        : program->SetInts(c.location, ints, c.count);
        EXPECT_EQ(result, c.expected) << c.what;
    }

    ASSERT_EQ(device->SetProgram(program), D3D_OK);
    EXPECT_EQ(program->Release(), 0u); // bound: still alive
    gpu::Program* bound = nullptr;
    ASSERT_EQ(device->GetProgram(&bound), D3D_OK);
    EXPECT_EQ(bound, program);
    bound->Release();
    // The binding was the last hold on the program, so this destroys it.
    device->SetProgram(nullptr);
    EXPECT_EQ(backend.objects().liveCount("Program"), 0u);
}

TEST_F(RecordingProgramTest, CompilerRulesRefuseSourcesWithTheLineInTheLog) {
    struct Case {
        const char* what;
        const char* vertex;
        const char* expectedLog;
    };
    const Case cases[] = {
        {"version above the device's", "#version 450\nvoid main() {}\n",
         "vertex shader:\n0:1(1): error: GLSL 450 is not supported (the device has GLSL 400)\n"},
        {"missing feature",
         "#version 330\n// textureGather in a comment is fine\nvec4 f() { return textureGather(); "
         "}\n",
         "vertex shader:\n0:3(1): error: 'textureGather' is not available on this device\n"},
        {"error directive", "#version 330\n\n#error needs a normal\n",
         "vertex shader:\n0:3(1): error: needs a normal\n"},
        {"line directive", "#version 330\n#line 40\nvoid main() {}\n#error here\n",
         "vertex shader:\n0:41(1): error: here\n"},
        {"no version", "void main() {}\n",
         "vertex shader:\n0:1(1): error: no #version directive\n"},
        {"empty", "  \n", "vertex shader:\n0:1(1): error: empty source\n"},
    };
    for (const Case& c : cases) {
        gpu::Program* program = nullptr;
        std::string log;
        // The fragment source is the valid one from above, so the failure comes from the vertex
        // source.
        EXPECT_EQ(device->CreateProgram(c.vertex, fragmentSource, &program, &log), E_FAIL)
            << c.what;
        EXPECT_EQ(program, nullptr) << c.what;
        EXPECT_EQ(log, c.expectedLog) << c.what;
    }
    // A refused source leaves no half-made program behind.
    EXPECT_EQ(backend.objects().liveCount("Program"), 0u);
}

} // namespace
} // namespace gpu::recording
