#pragma once

#include "platform/fx/Effect.h"
#include "platform/fx/EffectCallRecorder.h"
#include "platform/fx/EffectDescription.h"
#include "platform/fx/EffectPool.h"
#include "platform/fx/ParameterValue.h"
#include "platform/gpu/Device.h"
#include "platform/gpu/Program.h"
#include "platform/gpu/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace fx {

// The effect made from a parsed file on a device: its parameters (shared ones
// from the pool), its techniques with one linked program per pass where the
// device meets their requirements, and the state saved between Begin and End.
class CompiledEffect final : public Effect {
public:
    // Makes the effect, compiling the programs of every technique whose
    // requirements hold. Faults that stop it (a shared parameter whose type
    // differs from the pool's) fail with E_FAIL and a message; warnings are
    // appended to the messages as "file(line): warning: text" lines.
    static gpu::HRESULT create(gpu::Device* device, const std::string& file,
                               EffectDescription description, EffectPool* pool,
                               CompiledEffect** effect, std::vector<std::string>& messages);

    std::uint32_t AddRef() override;
    std::uint32_t Release() override;
    gpu::HRESULT GetDevice(gpu::Device** device) override;
    D3DXHANDLE GetParameterByName(D3DXHANDLE parent, const char* name) override;
    D3DXHANDLE GetTechniqueByName(const char* name) override;
    gpu::HRESULT SetValue(D3DXHANDLE parameter, const void* data, std::uint32_t bytes) override;
    gpu::HRESULT GetValue(D3DXHANDLE parameter, void* data, std::uint32_t bytes) override;
    gpu::HRESULT FindNextValidTechnique(D3DXHANDLE technique, D3DXHANDLE* next) override;
    gpu::HRESULT SetTechnique(D3DXHANDLE technique) override;
    D3DXHANDLE GetCurrentTechnique() override;
    gpu::HRESULT Begin(std::uint32_t* passes, std::uint32_t flags) override;
    gpu::HRESULT Pass(std::uint32_t pass) override;
    gpu::HRESULT End() override;
    gpu::HRESULT OnLostDevice() override;
    gpu::HRESULT OnResetDevice() override;

    // A value this effect may use was set: brings it to the pass being applied, its states
    // and textures always, the program's copy when the value changed.
    void refresh(const ParameterValue* value, bool changed);

private:
    struct Parameter : HandleTarget {
        std::string name;
        bool shared = false;
        std::shared_ptr<ParameterValue> value;
    };

    struct PassProgram {
        gpu::Ref<gpu::Program> program;
        std::vector<int> locations; // per parameter, -1 when the program does not use it
    };

    struct Technique : HandleTarget {
        std::size_t index = 0; // in the description
        bool valid = false;
        std::vector<PassProgram> passes;
    };

    // What Begin saved for End.
    struct SavedState {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> renderStates;
        struct Sampler {
            std::uint32_t unit;
            std::uint32_t state;
            std::uint32_t value;
        };
        std::vector<Sampler> samplerStates;
        std::vector<std::pair<std::uint32_t, gpu::Ref<gpu::Texture>>> textures;
        bool programSaved = false;
        gpu::Ref<gpu::Program> program;
    };

    CompiledEffect(gpu::Device* device, EffectDescription description, EffectPool* pool);
    ~CompiledEffect() override;

    gpu::HRESULT storeValue(D3DXHANDLE parameter, const void* data, std::uint32_t bytes);
    gpu::HRESULT beginPasses(std::uint32_t* passes, std::uint32_t flags);
    gpu::HRESULT selectPass(std::uint32_t pass);
    gpu::HRESULT endPasses();
    // Runs a call, telling the device's effect call recorder, if there is one.
    template <class Work> gpu::HRESULT recorded(const EffectCall& call, Work work);
    void compileTechniques(const std::string& file, std::vector<std::string>& messages);
    const Parameter* parameterOf(D3DXHANDLE handle) const;
    const Technique* techniqueOf(D3DXHANDLE handle) const;
    const EffectDescription::Pass& activePass() const;
    std::uint32_t resolve(const EffectDescription::Value& value) const;
    gpu::HRESULT upload(const PassProgram& program, const EffectDescription::Pass& pass,
                        std::size_t parameter);
    gpu::HRESULT applyPass(std::uint32_t pass);
    void saveState(std::uint32_t flags);
    void saveSampler(const EffectDescription::SamplerBinding& sampler);
    void restoreState();

    std::uint32_t references_ = 1;
    gpu::Ref<gpu::Device> device_;
    EffectDescription description_;
    EffectPool* pool_; // holds a reference while not null
    std::vector<Parameter> parameters_;
    std::vector<Technique> techniques_;
    const Technique* current_ = nullptr;
    bool begun_ = false;
    int activePass_ = -1;
    SavedState saved_;
};

} // namespace fx
