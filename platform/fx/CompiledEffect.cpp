/*
 * Runs a described effect on a gpu::Device: it compiles the techniques, holds the parameter values
 * and applies passes. create() builds and compiles the object; a caller then selects a technique
 * and calls Begin, Pass for each pass wanted, and End. Across these calls begun_ and activePass_
 * track the progress, and saved_ holds the device state that End puts back. A value set while a
 * pass is active is sent on to the device, otherwise it waits until a pass is applied. parameters_
 * and techniques_ keep the description's order, so an index into one list fits the other.
 */
#include "platform/fx/CompiledEffect.h"

#include "platform/fx/EffectCallRecorder.h"
#include "platform/fx/ProgramSource.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace fx {

namespace {

// Builds a message such as "a.fx(12): warning: text".
std::string located(const std::string& file, int line, const std::string& kind,
                    const std::string& text) {
    return file + "(" + std::to_string(line) + "): " + kind + ": " + text;
}

std::string trimmed(std::string text) {
    // isspace is undefined for negative values, which a plain char may hold, hence the cast to
    // unsigned char.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();
    return text;
}

// Names are quoted and a missing name is replaced by the bare index, so an unnamed first technique
// with a pass called main gives "technique 0 pass 'main'".
std::string passName(const EffectDescription::Technique& technique, std::size_t techniqueIndex,
                     std::size_t passIndex) {
    const std::string techniqueName =
        technique.name.empty() ? std::to_string(techniqueIndex) : "'" + technique.name + "'";
    const std::string& name = technique.passes[passIndex].name;
    return "technique " + techniqueName + " pass " +
           (name.empty() ? std::to_string(passIndex) : "'" + name + "'");
}

// Keeps the earliest failure of a series. The next call is an argument and so has already been
// made: a failure does not stop the remaining calls, it only fixes the result that is reported.
gpu::HRESULT firstFailure(gpu::HRESULT sofar, gpu::HRESULT next) {
    return gpu::FAILED(sofar) ? sofar : next;
}

} // namespace

// Runs the work of a public call, telling the device's recorder about it when there is one. If
// started() returns a result, that result stands in for the work, which is then not run at all, so
// the effect's state stays as it was.
template <class Work> gpu::HRESULT CompiledEffect::recorded(const EffectCall& call, Work work) {
    EffectCallRecorder* recorder = effectCallRecorder(device_.get());
    if (!recorder)
        return work();
    const std::optional<gpu::HRESULT> injected = recorder->started(*this, call);
    const gpu::HRESULT result = injected ? *injected : work();
    recorder->finished(result);
    return result;
}

gpu::HRESULT CompiledEffect::create(gpu::Device* device, const std::string& file,
                                    EffectDescription description, EffectPool* pool,
                                    CompiledEffect** effect, std::vector<std::string>& messages) {
    if (pool) {
        // A type conflict with the pool is looked for before anything is built, so this failure
        // leaves neither a new effect nor a change to *effect. Parameters that are not shared, or
        // that the pool does not know yet, pass.
        for (const EffectDescription::Parameter& parameter : description.parameters) {
            const ParameterValue* pooled = parameter.shared ? pool->find(parameter.name) : nullptr;
            if (pooled && pooled->type() != parameter.type) {
                messages.push_back(located(file, parameter.line, "error",
                                           "shared parameter '" + parameter.name + "' is " +
                                               std::string(typeName(pooled->type())) +
                                               " in the pool, declared here as " +
                                               std::string(typeName(parameter.type))));
                return gpu::E_FAIL;
            }
        }
    }
    // The warnings must be copied out here, because the description is moved into the new effect
    // below.
    for (const EffectDescription::Warning& warning : description.warnings)
        messages.push_back(located(file, warning.line, "warning", warning.text));
    auto* made = new CompiledEffect(device, std::move(description), pool);
    // A technique that does not compile only adds a warning and is marked invalid; create() still
    // succeeds, even when no technique is valid.
    made->compileTechniques(file, messages);
    *effect = made;
    return gpu::D3D_OK;
}

CompiledEffect::CompiledEffect(gpu::Device* device, EffectDescription description, EffectPool* pool)
    : device_(gpu::Ref<gpu::Device>::share(device)), description_(std::move(description)),
      pool_(pool) {
    // The effect holds a reference on the pool for its whole life, and the pool knows it as a
    // member until the destructor runs.
    if (pool_) {
        pool_->AddRef();
        pool_->addMember(this);
    }
    parameters_.resize(description_.parameters.size());
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        const EffectDescription::Parameter& declared = description_.parameters[i];
        Parameter& parameter = parameters_[i];
        parameter.name = declared.name;
        // Without a pool, a parameter declared shared gets a value of its own like the others.
        parameter.shared = declared.shared && pool_;
        parameter.value =
            parameter.shared
                ? pool_->sharedValue(declared.name, declared.type, declared.defaultValue)
                : std::make_shared<ParameterValue>(declared.type, declared.defaultValue);
    }
}

CompiledEffect::~CompiledEffect() {
    if (pool_) {
        // Membership ends before the reference is given up, since Release() may be the call that
        // destroys the pool.
        pool_->removeMember(this);
        pool_->Release();
    }
}

void CompiledEffect::compileTechniques(const std::string& file,
                                       std::vector<std::string>& messages) {
    const std::uint32_t deviceVersion = device_->GetShadingLanguageVersion();
    // Sized once, before current_ is set: current_ and the technique handles are addresses of
    // elements, which a later resize could leave dangling.
    techniques_.resize(description_.techniques.size());
    for (std::size_t t = 0; t < techniques_.size(); ++t) {
        const EffectDescription::Technique& declared = description_.techniques[t];
        Technique& technique = techniques_[t];
        technique.index = t;
        technique.passes.resize(declared.passes.size());
        // A technique that needs a newer shading language is invalid from the start and its
        // programs are not compiled: with a device version of 120, one declaring 130 is ruled out
        // without a message.
        technique.valid = deviceVersion >= static_cast<std::uint32_t>(declared.glslVersion);
        for (std::size_t p = 0; p < declared.passes.size() && technique.valid; ++p) {
            const EffectDescription::Pass& pass = declared.passes[p];
            // A pass without a vertex program keeps an empty PassProgram; applying it sets states
            // and textures but leaves the device's program alone.
            if (pass.vertexProgram < 0)
                continue;
            const std::string vertex =
                programSource(description_, pass.vertexProgram, declared.glslVersion);
            const std::string fragment =
                programSource(description_, pass.fragmentProgram, declared.glslVersion);
            std::string log;
            PassProgram& compiled = technique.passes[p];
            const gpu::HRESULT hr = device_->CreateProgram(vertex.c_str(), fragment.c_str(),
                                                           compiled.program.put(), &log);
            log = trimmed(log);
            if (gpu::FAILED(hr) || !compiled.program) {
                technique.valid = false;
                messages.push_back(located(file, pass.line, "warning",
                                           passName(declared, t, p) +
                                               ": programs do not compile or link: " + log));
                break;
            }
            // Programs that were built may still leave text in the log, which is passed on as a
            // warning without making the technique invalid.
            if (!log.empty())
                messages.push_back(
                    located(file, pass.line, "warning", passName(declared, t, p) + ": " + log));
            // One location per parameter, in the order of parameters_, so that upload() can index
            // locations by parameter number.
            for (const Parameter& parameter : parameters_)
                compiled.locations.push_back(
                    compiled.program->GetUniformLocation(parameter.name.c_str()));
        }
        // One failed pass rules out the whole technique, so the programs already built for its
        // other passes are released. The list keeps its declared length.
        if (!technique.valid)
            technique.passes.assign(declared.passes.size(), PassProgram{});
    }
    // The first valid technique in declaration order becomes the current one, so Begin works
    // without a prior SetTechnique.
    for (const Technique& technique : techniques_) {
        if (technique.valid) {
            current_ = &technique;
            break;
        }
    }
}

std::uint32_t CompiledEffect::AddRef() {
    return ++references_;
}

std::uint32_t CompiledEffect::Release() {
    const std::uint32_t remaining = --references_;
    if (remaining == 0)
        delete this;
    return remaining;
}

gpu::HRESULT CompiledEffect::GetDevice(gpu::Device** device) {
    if (!device)
        return gpu::D3DERR_INVALIDCALL;
    *device = device_.get();
    // The caller receives a reference of its own and has to release it.
    device_->AddRef();
    return gpu::D3D_OK;
}

D3DXHANDLE CompiledEffect::GetParameterByName(D3DXHANDLE parent, const char* name) {
    // Parameters have no members to look up, so a request with a parent finds nothing.
    if (parent || !name)
        return nullptr;
    // The handle given out is the address of the element in parameters_. The comparison is
    // case-sensitive, and the first match wins.
    for (const Parameter& parameter : parameters_) {
        if (parameter.name == name)
            return &parameter;
    }
    return nullptr;
}

D3DXHANDLE CompiledEffect::GetTechniqueByName(const char* name) {
    if (!name)
        return nullptr;
    for (const Technique& technique : techniques_) {
        if (description_.techniques[technique.index].name == name)
            return &technique;
    }
    return nullptr;
}

// Finds the handle by comparing addresses and does not dereference it, so null, a technique's
// handle or one from another effect gives nullptr rather than a bad read.
const CompiledEffect::Parameter* CompiledEffect::parameterOf(D3DXHANDLE handle) const {
    for (const Parameter& parameter : parameters_) {
        if (&parameter == handle)
            return &parameter;
    }
    return nullptr;
}

const CompiledEffect::Technique* CompiledEffect::techniqueOf(D3DXHANDLE handle) const {
    for (const Technique& technique : techniques_) {
        if (&technique == handle)
            return &technique;
    }
    return nullptr;
}

gpu::HRESULT CompiledEffect::SetValue(D3DXHANDLE handle, const void* data, std::uint32_t bytes) {
    EffectCall call;
    call.operation = "SetValue";
    // An unknown handle is still recorded, only without name and type; storeValue() then refuses
    // it.
    if (const Parameter* parameter = parameterOf(handle)) {
        call.parameter = parameter->name.c_str();
        call.type = parameter->value->type();
    }
    call.data = data;
    call.bytes = bytes;
    return recorded(call, [&] { return storeValue(handle, data, bytes); });
}

// Stores the value and then brings the device up to date if a pass is active. A refused value
// returns early, before the device is touched.
gpu::HRESULT CompiledEffect::storeValue(D3DXHANDLE handle, const void* data, std::uint32_t bytes) {
    const Parameter* parameter = parameterOf(handle);
    if (!parameter)
        return gpu::D3DERR_INVALIDCALL;
    bool changed = false;
    const gpu::HRESULT hr = parameter->value->set(data, bytes, &changed);
    if (gpu::FAILED(hr))
        return hr;
    // A shared value may be in use by other effects too, so the change is reported to the pool
    // instead of being handled for this effect alone.
    if (parameter->shared)
        pool_->valueChanged(parameter->value.get(), changed);
    else
        refresh(parameter->value.get(), changed);
    return gpu::D3D_OK;
}

gpu::HRESULT CompiledEffect::GetValue(D3DXHANDLE handle, void* data, std::uint32_t bytes) {
    const Parameter* parameter = parameterOf(handle);
    return parameter ? parameter->value->get(data, bytes) : gpu::D3DERR_INVALIDCALL;
}

// A null technique starts the search at the first one, otherwise it starts just after the one
// given. With techniques 0 and 2 valid and 1 not, passing 0 yields 2, and passing 2 yields E_FAIL
// with *next null.
gpu::HRESULT CompiledEffect::FindNextValidTechnique(D3DXHANDLE technique, D3DXHANDLE* next) {
    if (!next)
        return gpu::D3DERR_INVALIDCALL;
    *next = nullptr;
    std::size_t start = 0;
    if (technique) {
        const Technique* after = techniqueOf(technique);
        if (!after)
            return gpu::D3DERR_INVALIDCALL;
        start = after->index + 1;
    }
    for (std::size_t t = start; t < techniques_.size(); ++t) {
        if (techniques_[t].valid) {
            *next = &techniques_[t];
            return gpu::D3D_OK;
        }
    }
    return gpu::E_FAIL;
}

gpu::HRESULT CompiledEffect::SetTechnique(D3DXHANDLE handle) {
    const Technique* technique = techniqueOf(handle);
    // Refused between Begin and End, because the saved state and the active pass number belong to
    // the current technique. An invalid technique is accepted here; it is Begin that fails for it.
    if (!technique || begun_)
        return gpu::D3DERR_INVALIDCALL;
    current_ = technique;
    return gpu::D3D_OK;
}

D3DXHANDLE CompiledEffect::GetCurrentTechnique() {
    return current_;
}

gpu::HRESULT CompiledEffect::Begin(std::uint32_t* passes, std::uint32_t flags) {
    EffectCall call;
    call.operation = "Begin";
    call.number = flags;
    return recorded(call, [&] { return beginPasses(passes, flags); });
}

gpu::HRESULT CompiledEffect::beginPasses(std::uint32_t* passes, std::uint32_t flags) {
    if (!current_ || begun_)
        return gpu::D3DERR_INVALIDCALL;
    if (!current_->valid)
        return gpu::E_FAIL;
    if (passes)
        *passes = static_cast<std::uint32_t>(current_->passes.size());
    // Has to come before the first pass is applied, while the device still holds the caller's
    // state.
    saveState(flags);
    begun_ = true;
    // -1 means that no pass is selected yet, so values set before the first Pass call are stored
    // without reaching the device.
    activePass_ = -1;
    return gpu::D3D_OK;
}

gpu::HRESULT CompiledEffect::Pass(std::uint32_t pass) {
    EffectCall call;
    call.operation = "Pass";
    call.number = pass;
    return recorded(call, [&] { return selectPass(pass); });
}

gpu::HRESULT CompiledEffect::selectPass(std::uint32_t pass) {
    if (!begun_ || pass >= current_->passes.size())
        return gpu::D3DERR_INVALIDCALL;
    // Set before the pass is applied and kept even if applying fails, so later value changes still
    // go to this pass.
    activePass_ = static_cast<int>(pass);
    return applyPass(pass);
}

gpu::HRESULT CompiledEffect::End() {
    EffectCall call;
    call.operation = "End";
    return recorded(call, [&] { return endPasses(); });
}

gpu::HRESULT CompiledEffect::endPasses() {
    if (!begun_)
        return gpu::D3DERR_INVALIDCALL;
    // Puts back what beginPasses() saved; clearing begun_ then allows a new Begin or SetTechnique.
    restoreState();
    begun_ = false;
    activePass_ = -1;
    return gpu::D3D_OK;
}

gpu::HRESULT CompiledEffect::OnLostDevice() {
    for (Parameter& parameter : parameters_)
        parameter.value->releaseDefaultPoolTexture();
    return gpu::D3D_OK;
}

gpu::HRESULT CompiledEffect::OnResetDevice() {
    return gpu::D3D_OK;
}

// Valid only while activePass_ is not negative; refresh() checks this first, as -1 would become a
// huge index.
const EffectDescription::Pass& CompiledEffect::activePass() const {
    return description_.techniques[current_->index].passes[static_cast<std::size_t>(activePass_)];
}

// Gives the number for a render or sampler state, either a constant or the first four bytes of a
// parameter's current value. The bits are copied, not converted: a float parameter of 1.0 gives
// 0x3F800000, not 1.
std::uint32_t CompiledEffect::resolve(const EffectDescription::Value& value) const {
    if (value.parameter < 0)
        return value.constant;
    std::uint32_t current = 0;
    std::memcpy(&current, parameters_[static_cast<std::size_t>(value.parameter)].value->bytes(), 4);
    return current;
}

gpu::HRESULT CompiledEffect::upload(const PassProgram& program, const EffectDescription::Pass& pass,
                                    std::size_t parameter) {
    const int location = program.locations[parameter];
    // A negative location means the program has no such active uniform, which is normal since
    // every parameter is looked up in every program.
    if (location < 0)
        return gpu::D3D_OK;
    const ParameterValue& value = *parameters_[parameter].value;
    switch (value.type()) {
    case ParameterType::Int: {
        std::int32_t number = 0;
        std::memcpy(&number, value.bytes(), 4);
        return program.program->SetInts(location, &number, 1);
    }
    case ParameterType::Texture: {
        std::int32_t unit = 0;
        // A sampler uniform takes the number of a texture unit, not the texture itself. If several
        // bindings name this parameter, the last one counts; with none the unit is 0.
        for (const EffectDescription::SamplerBinding& sampler : pass.samplers) {
            if (sampler.parameter == static_cast<int>(parameter))
                unit = static_cast<std::int32_t>(sampler.unit);
        }
        return program.program->SetInts(location, &unit, 1);
    }
    default: {
        float floats[16];
        // The remaining types are treated as rows of floats: a value of 64 bytes gives a count of
        // 16, which just fills the array.
        const std::size_t count = valueSize(value.type()) / 4;
        std::memcpy(floats, value.bytes(), count * 4);
        return program.program->SetFloats(location, floats, static_cast<std::uint32_t>(count));
    }
    }
}

gpu::HRESULT CompiledEffect::applyPass(std::uint32_t index) {
    const EffectDescription::Pass& pass = description_.techniques[current_->index].passes[index];
    const PassProgram& program = current_->passes[index];
    gpu::HRESULT result = gpu::D3D_OK;
    if (program.program) {
        result = device_->SetProgram(program.program.get());
        // All parameters are sent, not only changed ones, because refresh() updates just the
        // active pass's program and this one may have missed earlier changes.
        for (std::size_t p = 0; p < parameters_.size(); ++p)
            result = firstFailure(result, upload(program, pass, p));
    }
    for (const EffectDescription::StateAssignment& state : pass.states) {
        result = firstFailure(
            result, device_->SetRenderState(static_cast<gpu::D3DRENDERSTATETYPE>(state.state),
                                            resolve(state.value)));
    }
    for (const EffectDescription::SamplerBinding& sampler : pass.samplers) {
        const auto& texture = parameters_[static_cast<std::size_t>(sampler.parameter)].value;
        result = firstFailure(result, device_->SetTexture(sampler.unit, texture->texture()));
        for (const EffectDescription::StateAssignment& state : sampler.states) {
            result = firstFailure(
                result, device_->SetSamplerState(sampler.unit,
                                                 static_cast<gpu::D3DSAMPLERSTATETYPE>(state.state),
                                                 resolve(state.value)));
        }
    }
    return result;
}

// Carries a newly set value to the active pass: to its program, and to the states and texture
// units that depend on it. With no active pass there is nothing to do, since applyPass() reads the
// current values later.
void CompiledEffect::refresh(const ParameterValue* value, bool changed) {
    if (activePass_ < 0)
        return;
    const EffectDescription::Pass& pass = activePass();
    const PassProgram& program = current_->passes[static_cast<std::size_t>(activePass_)];
    for (std::size_t p = 0; p < parameters_.size(); ++p) {
        // Values are matched by address, not by name or content. The loop goes on after a match,
        // so another parameter holding the same value is handled too.
        if (parameters_[p].value.get() != value)
            continue;
        // The program keeps what it was given: an unchanged value need not go again.
        if (program.program && changed)
            upload(program, pass, p);
        // Unlike the upload, states and textures are set again even when the value is unchanged.
        for (const EffectDescription::StateAssignment& state : pass.states) {
            if (state.value.parameter == static_cast<int>(p))
                device_->SetRenderState(static_cast<gpu::D3DRENDERSTATETYPE>(state.state),
                                        resolve(state.value));
        }
        for (const EffectDescription::SamplerBinding& sampler : pass.samplers) {
            if (sampler.parameter == static_cast<int>(p))
                device_->SetTexture(sampler.unit, value->texture());
            // These states may depend on a parameter other than the sampler's texture, so they are
            // checked whether or not the texture matched.
            for (const EffectDescription::StateAssignment& state : sampler.states) {
                if (state.value.parameter == static_cast<int>(p))
                    device_->SetSamplerState(sampler.unit,
                                             static_cast<gpu::D3DSAMPLERSTATETYPE>(state.state),
                                             resolve(state.value));
            }
        }
    }
}

// Records the present value of what the technique's passes will set, looking through all of them,
// since any may be applied before End. With D3DXFX_DONOTSAVESTATE saved_ stays empty and
// restoreState() changes nothing.
void CompiledEffect::saveState(std::uint32_t flags) {
    saved_ = SavedState();
    if (flags & D3DXFX_DONOTSAVESTATE)
        return;
    const bool samplers = !(flags & D3DXFX_DONOTSAVESAMPLERSTATE);
    for (const EffectDescription::Pass& pass : description_.techniques[current_->index].passes) {
        for (const EffectDescription::StateAssignment& state : pass.states) {
            const bool known = std::any_of(saved_.renderStates.begin(), saved_.renderStates.end(),
                                           [&](const auto& s) { return s.first == state.state; });
            std::uint32_t value = 0;
            // A state that several passes assign is read and saved once. If the device cannot
            // report it, it is left out and End will not set it.
            if (!known && gpu::SUCCEEDED(device_->GetRenderState(
                              static_cast<gpu::D3DRENDERSTATETYPE>(state.state), &value)))
                saved_.renderStates.emplace_back(state.state, value);
        }
        for (const EffectDescription::SamplerBinding& sampler : pass.samplers) {
            if (samplers)
                saveSampler(sampler);
        }
        // programSaved is kept apart from the program itself, so that having had no program set
        // can be told from not having saved one.
        if (pass.vertexProgram >= 0 && !(flags & D3DXFX_DONOTSAVESHADERSTATE) &&
            !saved_.programSaved)
            saved_.programSaved = gpu::SUCCEEDED(device_->GetProgram(saved_.program.put()));
    }
}

void CompiledEffect::saveSampler(const EffectDescription::SamplerBinding& sampler) {
    // Textures are known by unit alone, sampler states by unit and state together, so two passes
    // using unit 0 save its texture once but may each add different states.
    const bool knownUnit = std::any_of(saved_.textures.begin(), saved_.textures.end(),
                                       [&](const auto& t) { return t.first == sampler.unit; });
    gpu::Ref<gpu::Texture> texture;
    if (!knownUnit && gpu::SUCCEEDED(device_->GetTexture(sampler.unit, texture.put())))
        saved_.textures.emplace_back(sampler.unit, std::move(texture));
    for (const EffectDescription::StateAssignment& state : sampler.states) {
        const bool known = std::any_of(
            saved_.samplerStates.begin(), saved_.samplerStates.end(),
            [&](const auto& s) { return s.unit == sampler.unit && s.state == state.state; });
        std::uint32_t value = 0;
        if (!known &&
            gpu::SUCCEEDED(device_->GetSamplerState(
                sampler.unit, static_cast<gpu::D3DSAMPLERSTATETYPE>(state.state), &value)))
            saved_.samplerStates.push_back({sampler.unit, state.state, value});
    }
}

void CompiledEffect::restoreState() {
    for (const auto& [state, value] : saved_.renderStates)
        device_->SetRenderState(static_cast<gpu::D3DRENDERSTATETYPE>(state), value);
    for (const SavedState::Sampler& sampler : saved_.samplerStates)
        device_->SetSamplerState(sampler.unit, static_cast<gpu::D3DSAMPLERSTATETYPE>(sampler.state),
                                 sampler.value);
    for (const auto& [unit, texture] : saved_.textures)
        device_->SetTexture(unit, texture.get());
    if (saved_.programSaved)
        device_->SetProgram(saved_.program.get());
    // Clears the lists and drops the references held on the saved textures and program.
    saved_ = SavedState();
}

} // namespace fx
