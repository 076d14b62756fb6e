#include "renderer/EffectParams.h"

namespace trelis {

template <class Data>
void EffectParams::add(std::vector<Entry<Data>>& entries, const char* name, const Data& data) {
    const fx::D3DXHANDLE handle = effect_ ? effect_->GetParameterByName(nullptr, name) : nullptr;
    entries.push_back({name, handle, data});
}

template <class Data> void EffectParams::resolve(std::vector<Entry<Data>>& entries) {
    for (Entry<Data>& entry : entries) {
        entry.handle = effect_->GetParameterByName(nullptr, entry.name);
    }
}

void EffectParams::addValue(const char* name, std::uint32_t value) {
    add(values_, name, value);
}

void EffectParams::addVector(const char* name, const math::Vector4& value) {
    add(vectors_, name, value);
}

void EffectParams::addMatrix(const char* name, const math::Matrix& value) {
    add(matrices_, name, value);
}

void EffectParams::addPointer(const char* name, std::int32_t size, const void* value) {
    add(pointers_, name, PointedValue{size, value});
}

void EffectParams::addTexture(const char* name, const ResourceProxy<gpu::Texture>* proxy) {
    add(textures_, name, proxy);
}

void EffectParams::setEffect(fx::Effect* effect) {
    effect_ = effect;
    if (!effect_) {
        return;
    }
    resolve(values_);
    resolve(vectors_);
    resolve(matrices_);
    resolve(pointers_);
    resolve(textures_);
}

void EffectParams::apply() const {
    for (const auto& entry : values_) {
        if (entry.handle) {
            effect_->SetValue(entry.handle, &entry.data, sizeof(entry.data));
        }
    }
    for (const auto& entry : vectors_) {
        if (entry.handle) {
            effect_->SetValue(entry.handle, &entry.data, sizeof(entry.data));
        }
    }
    for (const auto& entry : matrices_) {
        if (entry.handle) {
            effect_->SetValue(entry.handle, entry.data.data(), sizeof(entry.data));
        }
    }
    for (const auto& entry : pointers_) {
        if (entry.handle) {
            effect_->SetValue(entry.handle, entry.data.value,
                              static_cast<std::uint32_t>(entry.data.size));
        }
    }
    // A texture parameter takes the bytes of the texture pointer the proxy holds now.
    for (const auto& entry : textures_) {
        if (entry.handle) {
            gpu::Texture* const texture = entry.data->object;
            effect_->SetValue(entry.handle, &texture, sizeof(texture));
        }
    }
}

void EffectParams::clear() {
    values_.clear();
    vectors_.clear();
    matrices_.clear();
    pointers_.clear();
    textures_.clear();
}

bool EffectParams::empty() const noexcept {
    return values_.empty() && vectors_.empty() && matrices_.empty() && pointers_.empty() &&
           textures_.empty();
}

const gpu::Texture* EffectParams::firstTexture() const noexcept {
    const ResourceProxy<gpu::Texture>* const proxy =
        textures_.empty() ? nullptr : textures_.front().data;
    return proxy ? proxy->object : nullptr;
}

} // namespace trelis
