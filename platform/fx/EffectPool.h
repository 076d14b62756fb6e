#pragma once

#include "platform/fx/ParameterType.h"
#include "platform/fx/ParameterValue.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fx {

class CompiledEffect;

// The shared parameters of a group of effects: every effect created into the pool
// that declares a parameter `shared` uses the pool's one value of that name.
// Reference counted; each effect in the pool holds a reference.
class EffectPool {
public:
    EffectPool() = default;
    EffectPool(const EffectPool&) = delete;
    EffectPool& operator=(const EffectPool&) = delete;

    std::uint32_t AddRef() { return ++references_; }
    std::uint32_t Release();

    // The pool's value of a shared parameter, made with the initial bytes when
    // the pool has none of that name; null when it holds one of another type.
    std::shared_ptr<ParameterValue> sharedValue(const std::string& name, ParameterType type,
                                                const std::vector<std::uint8_t>& initial);
    // The pool's value of that name, or null.
    const ParameterValue* find(const std::string& name) const;

    // The effects of the pool, told when a shared value changes.
    void addMember(CompiledEffect* effect);
    void removeMember(CompiledEffect* effect);
    // changed: whether the value now differs from what it was (see CompiledEffect::refresh).
    void valueChanged(const ParameterValue* value, bool changed);

private:
    ~EffectPool() = default;

    std::uint32_t references_ = 1;
    std::map<std::string, std::shared_ptr<ParameterValue>> values_;
    std::vector<CompiledEffect*> members_;
};

} // namespace fx
