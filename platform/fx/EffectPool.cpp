/*
 * Keeps one value per shared parameter name for a group of effects and passes changes on to the
 * effects registered as members.
 */
#include "platform/fx/EffectPool.h"

#include "platform/fx/CompiledEffect.h"

#include <algorithm>

namespace fx {

std::uint32_t EffectPool::Release() {
    // Copied first, since the member is gone after delete this.
    const std::uint32_t remaining = --references_;
    if (remaining == 0)
        delete this;
    return remaining;
}

std::shared_ptr<ParameterValue> EffectPool::sharedValue(const std::string& name, ParameterType type,
                                                        const std::vector<std::uint8_t>& initial) {
    auto [it, inserted] = values_.try_emplace(name);
    // The first effect to declare the name sets the type and the initial bytes; later initial
    // bytes are ignored.
    if (inserted)
        it->second = std::make_shared<ParameterValue>(type, initial);
    return it->second->type() == type ? it->second : nullptr;
}

const ParameterValue* EffectPool::find(const std::string& name) const {
    const auto it = values_.find(name);
    return it == values_.end() ? nullptr : it->second.get();
}

void EffectPool::addMember(CompiledEffect* effect) {
    members_.push_back(effect);
}

void EffectPool::removeMember(CompiledEffect* effect) {
    std::erase(members_, effect);
}

void EffectPool::valueChanged(const ParameterValue* value, bool changed) {
    // refresh must not add or remove members, which would invalidate this iteration.
    for (CompiledEffect* member : members_)
        member->refresh(value, changed);
}

} // namespace fx
