/*
 * Tests effects compiled from .fx files on a recording device, which keeps a log of calls and a
 * readable copy of the device state instead of drawing. The fixture makes the device from a
 * catalog that a test may change first, and its helpers compile effects and set or read parameters
 * by name. The tests follow an effect through its life: compile messages, parameter values, shared
 * pools, the choice of technique, Begin, Pass and End, and reference counts. After each test
 * TearDown releases the fixture's objects and expects the backend to have no live object left, so
 * a leaked reference fails the test that made it.
 */
#include "platform/fx/CreateEffect.h"

#include "platform/fx/recording/EffectCallLog.h"
#include "platform/gpu/Ref.h"
#include "platform/gpu/recording/RecordingBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <memory>
#include <string>

namespace fx {
namespace {

// Effects and pools are reference counted, so the pointer must give back its reference and not
// delete the object.
struct Releasing {
    template <class T> void operator()(T* object) const { object->Release(); }
};
using EffectPtr = std::unique_ptr<Effect, Releasing>;
using PoolPtr = std::unique_ptr<EffectPool, Releasing>;

std::string fixture(const char* name) {
    return std::string(TAMBLO_FIXTURES_DIR) + "/fx/" + name;
}

// Effects on a recording device; every object must be gone at the end.
class RecordedEffect : public testing::Test {
protected:
    void SetUp() override { makeDevice(); }

    void TearDown() override {
        // The test's own effects and textures are locals and are gone by now. The log goes before
        // the device it was made on, then the system, and only then can the count be zero.
        effectLog_.reset();
        device_.reset();
        system_.reset();
        EXPECT_EQ(backend_.objects().liveCount(), 0u) << backend_.objects().describe();
    }

    // Makes the device again, as the catalog now says.
    void makeDevice() {
        device_.reset();
        system_ = gpu::Ref<gpu::System>::adopt(backend_.createSystem());
        gpu::D3DPRESENT_PARAMETERS parameters;
        ASSERT_EQ(system_->CreateDevice(0, gpu::D3DDEVTYPE_HAL, &window_,
                                        gpu::D3DCREATE_HARDWARE_VERTEXPROCESSING, &parameters,
                                        device_.put()),
                  gpu::D3D_OK);
    }

    // A reference into the backend's catalog. A change made through it counts only for a device
    // created later, so call makeDevice after it. Adapter 0 must have a HAL entry, since the
    // result of find is used unchecked.
    gpu::recording::DeviceTypeConfig& hal() {
        return *backend_.catalog().adapters[0].find(gpu::D3DDEVTYPE_HAL);
    }

    // Compiles a fixture; the messages' text, or "" when none came back.
    gpu::HRESULT compile(const std::string& path, EffectPtr& effect, std::string& messages,
                         EffectPool* pool = nullptr) {
        Effect* made = nullptr;
        Buffer* buffer = nullptr;
        const gpu::HRESULT hr =
            createEffectFromFile(device_.get(), path.c_str(), pool, &made, &buffer);
        // Releases whatever effect held before, and leaves it null when the compile gave nothing
        // back.
        effect.reset(made);
        messages.clear();
        if (buffer) {
            messages = static_cast<const char*>(buffer->GetBufferPointer());
            // The buffer's size includes the closing zero, which the string does not count.
            EXPECT_EQ(buffer->GetBufferSize(), messages.size() + 1);
            buffer->Release();
        }
        return hr;
    }

    // A failed compile is reported here with its messages, but the caller still gets a null
    // pointer back.
    EffectPtr load(const char* name, EffectPool* pool = nullptr) {
        EffectPtr effect;
        std::string messages;
        EXPECT_EQ(compile(fixture(name), effect, messages, pool), gpu::D3D_OK) << messages;
        return effect;
    }

    // The size sent is that of T, so T must match the parameter: std::int32_t for an integer, four
    // floats for a colour, and a gpu::Texture* for a texture, whose pointer itself is the value.
    // An unknown name gives a null handle, which SetValue refuses.
    template <class T> gpu::HRESULT set(Effect& effect, const char* name, const T& value) {
        return effect.SetValue(effect.GetParameterByName(nullptr, name), &value, sizeof value);
    }

    // On failure the value stays zero-initialised and the test goes on, so a second mismatch may
    // follow the first report.
    template <class T> T get(Effect& effect, const char* name) {
        T value{};
        EXPECT_EQ(effect.GetValue(effect.GetParameterByName(nullptr, name), &value, sizeof value),
                  gpu::D3D_OK);
        return value;
    }

    // The cast is to a reference, so a device of another type would throw std::bad_cast rather
    // than give null.
    gpu::recording::RecordingDevice& recording() {
        return dynamic_cast<gpu::recording::RecordingDevice&>(*device_.get());
    }

    // Declared first and so destroyed last, after the window, system, device and log that come
    // from it or work with it.
    gpu::recording::RecordingBackend backend_;
    gpu::recording::RecordingWindow window_;
    gpu::Ref<gpu::System> system_;
    gpu::Ref<gpu::Device> device_;
    // Empty unless a test makes one; only then do the effect's own calls appear in the backend's
    // log and can be made to fail.
    std::unique_ptr<recording::EffectCallLog> effectLog_;
};

TEST_F(RecordedEffect, ParseErrorsComeBackWithTheFileAndLine) {
    const std::string path = std::string(TAMBLO_TEST_OUTPUT_DIR) + "/broken.fx";
    { std::ofstream(path) << "float4 vColor;\n\ntechnique T\n{\n    pass { CulMode = CCW; }\n}\n"; }
    EffectPtr effect;
    std::string messages;
    EXPECT_EQ(compile(path, effect, messages), gpu::E_FAIL);
    EXPECT_FALSE(effect);
    // The pass stands on the fifth line of the text written above, counting the empty second line.
    EXPECT_EQ(messages, path + "(5): error: unknown render state 'CulMode'");

    EXPECT_EQ(compile(fixture("missing.fx"), effect, messages), gpu::D3DERR_NOTFOUND);
    EXPECT_FALSE(effect);
    EXPECT_EQ(messages, fixture("missing.fx") + ": error: cannot read the file");

    Effect* none = nullptr;
    // Without a device or without a place for the effect the call is refused outright; the
    // messages pointer may be null.
    EXPECT_EQ(createEffectFromFile(nullptr, path.c_str(), nullptr, &none, nullptr),
              gpu::D3DERR_INVALIDCALL);
    EXPECT_EQ(createEffectFromFile(device_.get(), path.c_str(), nullptr, nullptr, nullptr),
              gpu::D3DERR_INVALIDCALL);
}

TEST_F(RecordedEffect, WarningsReachTheMessagesOfASuccessfulCompile) {
    hal().missingFeatures = {"undefinedShade"}; // the broken program does not compile here
    // The fixture's first device was made from the old catalog, so it has to be replaced before
    // the missing feature has any effect.
    makeDevice();
    EffectPtr effect;
    std::string messages;
    ASSERT_EQ(compile(fixture("warnings.fx"), effect, messages), gpu::D3D_OK);
    ASSERT_TRUE(effect);
    const std::string file = fixture("warnings.fx");
    // Searched for and not compared whole, because the buffer holds more than one warning and the
    // second ends in compiler text.
    EXPECT_NE(messages.find(file + "(34): warning: 'ZEnable' is set twice; the last value holds"),
              std::string::npos)
        << messages;
    EXPECT_NE(
        messages.find(
            file +
            "(26): warning: technique 'Broken' pass 'Only': programs do not compile or link: "),
        std::string::npos)
        << messages;
    // A technique that does not compile is only a warning as long as another works, and the
    // working one becomes current.
    EXPECT_EQ(effect->GetCurrentTechnique(), effect->GetTechniqueByName("Working"));

    // Without warnings no buffer comes back.
    EXPECT_EQ(compile(fixture("colored.fx"), effect, messages), gpu::D3D_OK);
    // compile clears the string first, so an empty one means that no buffer, or an empty text,
    // came back.
    EXPECT_EQ(messages, "");
}

TEST_F(RecordedEffect, ParametersStartAtTheirDefaultsAndTakeValuesOfTheirSize) {
    EffectPtr effect = load("colored.fx");
    // The extra parentheses keep the commas in the template arguments from splitting the macro's
    // arguments.
    EXPECT_EQ((get<std::array<float, 4>>(*effect, "vColor")), (std::array<float, 4>{1, 1, 1, 1}));
    EXPECT_EQ(get<std::int32_t>(*effect, "dwCull"), 3);
    EXPECT_EQ(effect->GetParameterByName(nullptr, "vColour"), nullptr);
    // With a parent handle the name is looked up below that parameter only, so a top-level name is
    // not found.
    EXPECT_EQ(effect->GetParameterByName(effect->GetParameterByName(nullptr, "vColor"), "vColor"),
              nullptr);

    const D3DXHANDLE color = effect->GetParameterByName(nullptr, "vColor");
    const float three[3] = {0.25f, 0.5f, 0.75f};
    // 12 bytes are three floats; the fourth keeps its default of 1, as the next check shows.
    EXPECT_EQ(effect->SetValue(color, three, 12), gpu::D3D_OK); // the leading components
    EXPECT_EQ((get<std::array<float, 4>>(*effect, "vColor")),
              (std::array<float, 4>{0.25f, 0.5f, 0.75f, 1}));
    const float five[5] = {};
    // 20 bytes are more than the parameter's 16. A short value is accepted, a long one is not.
    EXPECT_EQ(effect->SetValue(color, five, 20), gpu::D3DERR_INVALIDCALL);
    EXPECT_EQ(effect->SetValue(color, nullptr, 16), gpu::D3DERR_INVALIDCALL);
    EXPECT_EQ(effect->SetValue(nullptr, three, 12), gpu::D3DERR_INVALIDCALL);
    EffectPtr other = load("colored.fx");
    // Both effects come from the same file, yet a handle is good only for the effect that gave it.
    EXPECT_EQ(other->SetValue(color, three, 12), gpu::D3DERR_INVALIDCALL)
        << "a handle of another effect";
}

TEST_F(RecordedEffect, SharedParametersHaveOneValuePerPool) {
    EffectPool* rawPool = nullptr;
    ASSERT_EQ(createEffectPool(&rawPool), gpu::D3D_OK);
    // Declared before the effects, so it is destroyed after them.
    PoolPtr pool(rawPool);
    EffectPtr setter = load("shared_setter.fx", pool.get());
    EffectPtr user = load("shared_user.fx", pool.get());
    EffectPtr alone = load("shared_user.fx");
    // The first declaration in the pool gave the default.
    EXPECT_EQ((get<std::array<float, 4>>(*user, "vTint")), (std::array<float, 4>{0, 0, 0, 1}));
    // Loaded without a pool, the same file keeps its own default, so the black that user reports
    // must come from shared_setter.fx, which was loaded first.
    EXPECT_EQ((get<std::array<float, 4>>(*alone, "vTint")), (std::array<float, 4>{1, 0, 1, 1}));

    const std::array<float, 4> cyan{0, 1, 1, 1};
    ASSERT_EQ(set(*setter, "vTint", cyan), gpu::D3D_OK);
    EXPECT_EQ((get<std::array<float, 4>>(*user, "vTint")), cyan);
    EXPECT_EQ((get<std::array<float, 4>>(*alone, "vTint")), (std::array<float, 4>{1, 0, 1, 1}));

    // An effect in a pass sees a shared value set on another at once.
    std::uint32_t passes = 0;
    ASSERT_EQ(user->Begin(&passes, 0), gpu::D3D_OK);
    ASSERT_EQ(user->Pass(0), gpu::D3D_OK);
    // The program is the one that Pass(0) bound. The reference follows its live uniforms, so the
    // check after the next SetValue sees the change without another Pass.
    const auto& program =
        dynamic_cast<gpu::recording::RecordingProgram&>(*recording().state().program.get());
    EXPECT_EQ(program.uniforms().find("vTint")->floats, (std::vector<float>{0, 1, 1, 1}));
    ASSERT_EQ(set(*setter, "vTint", std::array<float, 4>{1, 1, 0, 1}), gpu::D3D_OK);
    EXPECT_EQ(program.uniforms().find("vTint")->floats, (std::vector<float>{1, 1, 0, 1}));
    ASSERT_EQ(user->End(), gpu::D3D_OK);
    // Puts cyan back after the yellow set inside the pass, so the check below can tell the kept
    // value from the default (0, 0, 0, 1).
    ASSERT_EQ(set(*setter, "vTint", cyan), gpu::D3D_OK);

    // The pool keeps the value while effects come and go.
    setter.reset();
    // Loading the first declarer again must not reset the value to the default in its file.
    EffectPtr again = load("shared_setter.fx", pool.get());
    EXPECT_EQ((get<std::array<float, 4>>(*again, "vTint")), cyan);

    // Another type under the same shared name is refused.
    const std::string path = std::string(TAMBLO_TEST_OUTPUT_DIR) + "/shared_float3.fx";
    { std::ofstream(path) << "float a;\nshared float3 vTint;\n"; }
    // The declaration is on the file's second line, after the unshared float, which is where the 2
    // in the expected message comes from.
    EffectPtr clash;
    std::string messages;
    EXPECT_EQ(compile(path, clash, messages, pool.get()), gpu::E_FAIL);
    EXPECT_EQ(
        messages,
        path +
            "(2): error: shared parameter 'vTint' is float4 in the pool, declared here as float3");
}

TEST_F(RecordedEffect, TechniqueValidityFollowsTheDeviceRules) {
    EffectPtr fallback = load("fallback.fx");
    D3DXHANDLE first = nullptr;
    // A null handle starts the search at the first technique; passing a found handle continues
    // after it.
    ASSERT_EQ(fallback->FindNextValidTechnique(nullptr, &first), gpu::D3D_OK);
    EXPECT_EQ(first, fallback->GetTechniqueByName("Present"));
    EXPECT_EQ(fallback->GetCurrentTechnique(), first);
    // Filled with a valid handle first, so that the null below proves the failed search wrote its
    // output.
    D3DXHANDLE after = first;
    EXPECT_EQ(fallback->FindNextValidTechnique(first, &after), gpu::E_FAIL);
    EXPECT_EQ(after, nullptr);

    // A device whose compiler lacks what the programs use has no valid technique.
    hal().missingFeatures = {"gl_Position"};
    makeDevice();
    EffectPtr none = load("fallback.fx");
    D3DXHANDLE found = first;
    EXPECT_EQ(none->FindNextValidTechnique(nullptr, &found), gpu::E_FAIL);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(none->GetCurrentTechnique(), nullptr);
    std::uint32_t passes = 0;
    // No technique is current, so the call itself is invalid. Below, a technique that cannot run
    // is chosen by hand: SetTechnique accepts it, and Begin then fails with E_FAIL instead.
    EXPECT_EQ(none->Begin(&passes, 0), gpu::D3DERR_INVALIDCALL);
    EXPECT_EQ(none->SetTechnique(none->GetTechniqueByName("Future")), gpu::D3D_OK);
    EXPECT_EQ(none->Begin(&passes, 0), gpu::E_FAIL);
}

TEST_F(RecordedEffect, PassesApplyStatesAndParametersAndEndRestoresThem) {
    EffectPtr effect = load("states.fx");
    gpu::Ref<gpu::Texture> before;
    gpu::Ref<gpu::Texture> texture;
    ASSERT_EQ(device_->CreateTexture(2, 2, 1, 0, gpu::D3DFMT_A8R8G8B8, gpu::D3DPOOL_MANAGED,
                                     before.put()),
              gpu::D3D_OK);
    ASSERT_EQ(device_->CreateTexture(2, 2, 1, 0, gpu::D3DFMT_A8R8G8B8, gpu::D3DPOOL_MANAGED,
                                     texture.put()),
              gpu::D3D_OK);
    // Unit 2 is the one the effect's sampler uses. Giving it a texture and an address mode
    // beforehand makes sure that End has something other than the defaults to restore.
    ASSERT_EQ(device_->SetTexture(2, before.get()), gpu::D3D_OK);
    ASSERT_EQ(device_->SetSamplerState(2, gpu::D3DSAMP_ADDRESSU, gpu::D3DTADDRESS_CLAMP),
              gpu::D3D_OK);
    // A copy of the state before Begin, to compare with after End. The variable state below is a
    // reference and changes with the device.
    const gpu::recording::DeviceState initial = recording().state();
    gpu::Texture* base = texture.get();
    ASSERT_EQ(set(*effect, "tBase", base), gpu::D3D_OK);
    effectLog_ = std::make_unique<recording::EffectCallLog>(device_.get());
    // Drops the setup calls, so the order checked below starts at Begin.
    backend_.log().clear();

    std::uint32_t passes = 0;
    ASSERT_EQ(effect->Begin(&passes, 0), gpu::D3D_OK);
    EXPECT_EQ(passes, 2u);
    ASSERT_EQ(effect->Pass(0), gpu::D3D_OK);
    const gpu::recording::DeviceState& state = recording().state();
    EXPECT_EQ(state.renderStates[gpu::D3DRS_CULLMODE], gpu::D3DCULL_NONE);
    EXPECT_EQ(state.renderStates[gpu::D3DRS_COLORWRITEENABLE], 5u);
    EXPECT_EQ(state.samplerStates[2][gpu::D3DSAMP_ADDRESSU], gpu::D3DTADDRESS_MIRROR);
    EXPECT_TRUE(state.program.get());
    // The sampler reads unit 2; a parameter set in the pass reaches the state at once.
    EXPECT_TRUE(backend_.log().containsInOrder(
        {"Effect#1.Begin(0)", "GetRenderState(D3DRS_CULLMODE)", "GetTexture(2)", "GetProgram()",
         "Effect#1.Pass(0)", "SetProgram(Program#1)", "Program#1.SetInts(tBase, [2])",
         "SetRenderState(D3DRS_CULLMODE, 1)", "SetTexture(2, Texture#2)",
         "SetSamplerState(2, D3DSAMP_ADDRESSU, 2)"}))
        << testing::PrintToString(backend_.log().texts());
    // A state that takes its value from a parameter is set on the device at once, without a new
    // call to Pass.
    ASSERT_EQ(set(*effect, "dwCull", std::int32_t{gpu::D3DCULL_CW}), gpu::D3D_OK);
    EXPECT_EQ(state.renderStates[gpu::D3DRS_CULLMODE], gpu::D3DCULL_CW);
    ASSERT_EQ(effect->Pass(1), gpu::D3D_OK);
    EXPECT_EQ(state.renderStates[gpu::D3DRS_FILLMODE], gpu::D3DFILL_WIREFRAME);
    // The technique has two passes, so 1 is the last valid number. The refused call does not end
    // the effect, and End still succeeds.
    EXPECT_EQ(effect->Pass(2), gpu::D3DERR_INVALIDCALL);
    ASSERT_EQ(effect->End(), gpu::D3D_OK);
    EXPECT_TRUE(
        backend_.log().containsInOrder({"Effect#1.SetValue(dwCull, 2, 4)",
                                        "SetRenderState(D3DRS_CULLMODE, 2)", "Effect#1.End()"}));

    EXPECT_EQ(state.renderStates, initial.renderStates);
    EXPECT_EQ(state.samplerStates, initial.samplerStates);
    EXPECT_EQ(state.textures[2].get(), before.get());
    // No program was set before Begin, so restoring means taking the effect's program off again.
    EXPECT_EQ(state.program.get(), nullptr);
    // Each End needs its own Begin; a second one is refused.
    EXPECT_EQ(effect->End(), gpu::D3DERR_INVALIDCALL);

    // Told not to save, End leaves the pass's states.
    ASSERT_EQ(effect->Begin(&passes, D3DXFX_DONOTSAVESTATE), gpu::D3D_OK);
    ASSERT_EQ(effect->Pass(0), gpu::D3D_OK);
    ASSERT_EQ(effect->End(), gpu::D3D_OK);
    // The value from the pass is still there after End, unlike in the first round.
    EXPECT_EQ(state.renderStates[gpu::D3DRS_COLORWRITEENABLE], 5u);
    EXPECT_EQ(state.textures[2].get(), texture.get());
    // End left the texture and the program on the device, so the test takes them off itself.
    device_->SetTexture(2, nullptr);
    device_->SetProgram(nullptr);
}

// Inside a pass every value set reaches the device's states and textures at once, but the
// program is given a value only when it changed: a run of objects setting the same texture
// (or any value they share) uploads it once.
TEST_F(RecordedEffect, AValueSetAgainUnchangedIsNotUploadedToTheProgramAgain) {
    EffectPtr effect = load("states.fx");
    gpu::Ref<gpu::Texture> first;
    gpu::Ref<gpu::Texture> second;
    for (gpu::Ref<gpu::Texture>* texture : {&first, &second}) {
        ASSERT_EQ(device_->CreateTexture(2, 2, 1, 0, gpu::D3DFMT_A8R8G8B8, gpu::D3DPOOL_MANAGED,
                                         texture->put()),
                  gpu::D3D_OK);
    }
    std::uint32_t passes = 0;
    ASSERT_EQ(effect->Begin(&passes, 0), gpu::D3D_OK);
    ASSERT_EQ(effect->Pass(0), gpu::D3D_OK);
    // Pass(0) uploads values of its own; clearing here leaves only the calls made by the loop.
    backend_.log().clear();

    // Two textures, each set twice, give both a repeated value and a real change. The cull mode is
    // the same in all four rounds.
    for (gpu::Texture* base : {first.get(), first.get(), second.get(), second.get()}) {
        ASSERT_EQ(set(*effect, "tBase", base), gpu::D3D_OK);
        ASSERT_EQ(set(*effect, "dwCull", std::int32_t{gpu::D3DCULL_CW}), gpu::D3D_OK);
    }
    const std::vector<std::string> calls = backend_.log().texts();
    // Counts log entries equal to the whole text, arguments included.
    const auto made = [&calls](const std::string& text) {
        return std::count(calls.begin(), calls.end(), text);
    };
    // Once for each time it was set, repeats included: the device's texture and render state are
    // not filtered.
    EXPECT_EQ(made("SetTexture(2, Texture#1)"), 2);
    EXPECT_EQ(made("SetTexture(2, Texture#2)"), 2);
    EXPECT_EQ(made("SetRenderState(D3DRS_CULLMODE, 2)"), 4);
    // The texture's unit once per texture, the cull mode once for its one change.
    EXPECT_EQ(made("Program#1.SetInts(tBase, [2])"), 2);
    // Only the first round moves the cull mode away from its default; the other three set what is
    // already there.
    EXPECT_EQ(made("Program#1.SetInts(dwCull, [2])"), 1);
    // Matches by the start of the call, so it would also catch uploads to other uniforms: 2 for
    // tBase and 1 for dwCull.
    EXPECT_EQ(backend_.log().count("Program#1.SetInts"), 3u);
    EXPECT_EQ(recording().state().textures[2].get(), second.get());
    ASSERT_EQ(effect->End(), gpu::D3D_OK);
}

TEST_F(RecordedEffect, TheCallLogCanMakeEffectCallsFail) {
    EffectPtr effect = load("colored.fx");
    effectLog_ = std::make_unique<recording::EffectCallLog>(device_.get());
    // The failure is set up under the effect call's logged name, and the log made above is what
    // lets it reach Begin.
    backend_.failures().failCall("Effect.Begin", gpu::E_OUTOFMEMORY);
    backend_.log().clear();
    std::uint32_t passes = 7;
    EXPECT_EQ(effect->Begin(&passes, 0), gpu::E_OUTOFMEMORY);
    // The 7 from above is still there: a failed Begin must not write the pass count.
    EXPECT_EQ(passes, 7u);
    // The failed call is logged, and nothing follows it, so it never touched the device state.
    EXPECT_EQ(backend_.log().texts(), (std::vector<std::string>{"Effect#1.Begin(0)"}));
    EXPECT_EQ(effect->Pass(0), gpu::D3DERR_INVALIDCALL) << "nothing was begun";
    // Refused calls are logged with their result as well.
    EXPECT_EQ(backend_.log().calls().back().result, gpu::D3DERR_INVALIDCALL);
}

TEST_F(RecordedEffect, HoldsTheTexturesItIsGivenAndLetsDefaultPoolOnesGoWhenTheDeviceIsLost) {
    EffectPtr effect = load("states.fx");
    // Raw pointers, because the test checks the counts that Release returns.
    gpu::Texture* managed = nullptr;
    gpu::Texture* target = nullptr;
    ASSERT_EQ(
        device_->CreateTexture(4, 4, 1, 0, gpu::D3DFMT_A8R8G8B8, gpu::D3DPOOL_MANAGED, &managed),
        gpu::D3D_OK);
    ASSERT_EQ(device_->CreateTexture(4, 4, 1, gpu::D3DUSAGE_RENDERTARGET, gpu::D3DFMT_A8R8G8B8,
                                     gpu::D3DPOOL_DEFAULT, &target),
              gpu::D3D_OK);
    ASSERT_EQ(set(*effect, "tBase", managed), gpu::D3D_OK);
    // The test gives up its own reference, and the one that SetValue took keeps the texture alive.
    EXPECT_EQ(managed->Release(), 1u) << "the effect holds one";
    // Reading the texture back adds no reference, so there is nothing to release here.
    EXPECT_EQ(get<gpu::Texture*>(*effect, "tBase"), managed);
    ASSERT_EQ(set(*effect, "tBase", target), gpu::D3D_OK); // lets the managed one go
    // Only target is left: replacing the value released the effect's reference to managed, which
    // was the last.
    EXPECT_EQ(backend_.objects().liveCount("Texture"), 1u);
    // The value must have the size of a pointer, and 4 bytes are only half of one on a 64-bit
    // build.
    EXPECT_EQ(effect->SetValue(effect->GetParameterByName(nullptr, "tBase"), &target, 4),
              gpu::D3DERR_INVALIDCALL);

    ASSERT_EQ(effect->OnLostDevice(), gpu::D3D_OK);
    // A default-pool texture must be released before a lost device can be reset, so the effect
    // drops it and the parameter reads as null.
    EXPECT_EQ(get<gpu::Texture*>(*effect, "tBase"), nullptr);
    // Zero shows that the test held the last reference and the effect kept none.
    EXPECT_EQ(target->Release(), 0u);
    EXPECT_EQ(effect->OnResetDevice(), gpu::D3D_OK);
}

TEST_F(RecordedEffect, CountsReferencesAndHoldsItsDeviceAndPool) {
    EffectPool* pool = nullptr;
    ASSERT_EQ(createEffectPool(&pool), gpu::D3D_OK);
    Effect* effect = nullptr;
    ASSERT_EQ(
        createEffectFromFile(device_.get(), fixture("colored.fx").c_str(), pool, &effect, nullptr),
        gpu::D3D_OK);
    // The test's pool reference is gone after this, so the pool now lives only as long as the
    // effect.
    EXPECT_EQ(pool->Release(), 1u) << "the effect holds the pool";
    EXPECT_EQ(effect->AddRef(), 2u);
    EXPECT_EQ(effect->Release(), 1u);
    gpu::Device* device = nullptr;
    ASSERT_EQ(effect->GetDevice(&device), gpu::D3D_OK);
    EXPECT_EQ(device, device_.get());
    // GetDevice hands out a reference of its own, which must be given back or the device would
    // still be alive in TearDown.
    device->Release();
    // The last reference to the effect. The pool has to go with it, which the live count in
    // TearDown confirms.
    EXPECT_EQ(effect->Release(), 0u);
}

} // namespace
} // namespace fx
