/*
 * Stores parameter values in one array sorted by kind and writes them to an effect through handles
 * looked up by name. Handles are resolved when an entry is added or an effect is bound, so apply
 * does no name lookups. Vectors and matrices are copied into a float array and found by index;
 * pointer and texture entries refer to outside data, which must still exist at each apply.
 */
#include "renderer/EffectParams.h"

#include "renderer/ParameterNames.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace trelis {

// Deep-copies the held floats. Entries store indexes into them rather than addresses, so they stay
// correct in the copy.
EffectParams::EffectParams(const EffectParams& other)
    : effect_(other.effect_), entries_(other.entries_),
      held_(other.held_ ? std::make_unique<std::vector<float>>(*other.held_) : nullptr) {}

EffectParams& EffectParams::operator=(const EffectParams& other) {
    if (this != &other) {
        // Copying first and moving afterwards leaves this set unchanged if an allocation throws.
        EffectParams copy(other);
        *this = std::move(copy);
    }
    return *this;
}

EffectParams::Entry EffectParams::makeEntry(const char* name, std::uint32_t bytes, Kind kind) {
    static_assert(sizeof(Entry) == 24);
    Entry entry{};
    entry.bytes = bytes;
    entry.name = ParameterNames::number(name);
    entry.kind = kind;
    return entry;
}

void EffectParams::add(Entry entry) {
    entry.handle =
        effect_ ? effect_->GetParameterByName(nullptr, ParameterNames::name(entry.name)) : nullptr;
    // Finds the place after the last entry of the same or an earlier kind: with value, matrix,
    // matrix, texture listed, a new vector goes to index 1 and a new matrix to index 3.
    const auto after =
        std::upper_bound(entries_.begin(), entries_.end(), Kind{entry.kind},
                         [](Kind kind, const Entry& listed) { return kind < listed.kind; });
    entries_.insert(after, entry);
}

void EffectParams::hold(Entry entry, const void* value) {
    if (!held_) {
        held_ = std::make_unique<std::vector<float>>();
    }
    // Counted in floats: a vector added first gets 0, a matrix after it gets 4, and the array then
    // holds 20.
    entry.held = held_->size();
    held_->resize(held_->size() + entry.bytes / sizeof(float));
    std::memcpy(&(*held_)[entry.held], value, entry.bytes);
    add(entry);
}

void EffectParams::addValue(const char* name, std::uint32_t value) {
    Entry entry = makeEntry(name, sizeof value, Kind::value);
    entry.value = value;
    add(entry);
}

void EffectParams::addVector(const char* name, const math::Vector4& value) {
    hold(makeEntry(name, sizeof value, Kind::vector), &value);
}

void EffectParams::addMatrix(const char* name, const math::Matrix& value) {
    hold(makeEntry(name, sizeof value, Kind::matrix), value.data());
}

void EffectParams::addPointer(const char* name, std::int32_t size, const void* value) {
    Entry entry = makeEntry(name, static_cast<std::uint32_t>(size), Kind::pointer);
    entry.pointer = value;
    add(entry);
}

void EffectParams::addTexture(const char* name, const ResourceProxy<gpu::Texture>* proxy) {
    Entry entry = makeEntry(name, sizeof(gpu::Texture*), Kind::texture);
    entry.texture = proxy;
    add(entry);
}

void EffectParams::setEffect(fx::Effect* effect) {
    effect_ = effect;
    // The old handles survive a null effect, so apply must wait until another effect is bound.
    if (!effect_) {
        return;
    }
    for (Entry& entry : entries_) {
        entry.handle = effect_->GetParameterByName(nullptr, ParameterNames::name(entry.name));
    }
}

void EffectParams::apply() const {
    for (const Entry& entry : entries_) {
        if (!entry.handle) {
            continue;
        }
        switch (entry.kind) {
        case Kind::value:
            effect_->SetValue(entry.handle, &entry.value, entry.bytes);
            break;
        case Kind::vector:
        case Kind::matrix:
            effect_->SetValue(entry.handle, &(*held_)[entry.held], entry.bytes);
            break;
        case Kind::pointer:
            effect_->SetValue(entry.handle, entry.pointer, entry.bytes);
            break;
        case Kind::texture: {
            // A texture parameter takes the bytes of the texture pointer the proxy holds now.
            gpu::Texture* const texture = entry.texture->object;
            effect_->SetValue(entry.handle, &texture, entry.bytes);
            break;
        }
        }
    }
}

void EffectParams::clear() {
    // Both are emptied together because the entries' indexes have no meaning without the floats.
    entries_.clear();
    held_.reset();
}

bool EffectParams::empty() const noexcept {
    return entries_.empty();
}

const gpu::Texture* EffectParams::firstTexture() const noexcept {
    // Entries of one kind stay in the order added, so the first match is the earliest texture
    // added.
    const auto first = std::find_if(entries_.begin(), entries_.end(),
                                    [](const Entry& entry) { return entry.kind == Kind::texture; });
    return first != entries_.end() && first->texture ? first->texture->object : nullptr;
}

} // namespace trelis
