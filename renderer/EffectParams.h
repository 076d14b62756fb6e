#pragma once

#include "platform/fx/D3DXHandle.h"
#include "platform/fx/Effect.h"
#include "platform/gpu/Texture.h"
#include "platform/math/Matrix.h"
#include "platform/math/Vector4.h"
#include "resource/ResourceProxy.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace trelis {

// Named effect parameters whose values live in the set (4, 16 and 64 bytes), in
// the owning object (by pointer, read at every apply) or in a texture proxy (the
// texture it holds at apply time). Bound to one effect, each name is resolved to
// a parameter handle once; apply then sets every value the effect declares.
//
// Names are not copied: they must outlive the set (string literals, such as the
// constants of EffectParameterNames.h). Entries keep the order they were added in.
// Copying copies the bound effect and every entry with its handle.
//
// Every entry sits in one array, grouped by kind in the order apply sets them, so that a set
// costs one allocation; the 16- and 64-byte values it holds sit in a second array, made only
// for a set that holds such a value.
class EffectParams {
public:
    EffectParams() = default;
    EffectParams(const EffectParams& other);
    EffectParams& operator=(const EffectParams& other);
    EffectParams(EffectParams&&) noexcept = default;
    EffectParams& operator=(EffectParams&&) noexcept = default;
    ~EffectParams() = default;

    // Each add resolves the new entry's handle at once when an effect is bound.
    void addValue(const char* name, std::uint32_t value);
    void addVector(const char* name, const math::Vector4& value);
    void addMatrix(const char* name, const math::Matrix& value);
    // size: the bytes given to SetValue (64 for a matrix, 16 for four floats, 12 for
    // three, 4 for one 32-bit value). The value is read at every apply.
    void addPointer(const char* name, std::int32_t size, const void* value);
    void addTexture(const char* name, const ResourceProxy<gpu::Texture>* proxy);

    // Binds the set to the effect and resolves every handle by name (a name the
    // effect does not declare gets a null handle). A null effect is stored and the
    // handles are left as they are.
    void setEffect(fx::Effect* effect);
    fx::Effect* effect() const noexcept { return effect_; }

    // One SetValue per entry with a handle: the 4-, 16- and 64-byte values, then the
    // pointers, then the textures, each in the order added. Results are ignored.
    // An effect must be bound.
    void apply() const;

    // Empties every array; the bound effect stays.
    void clear();

    bool empty() const noexcept;

    // The texture the first texture entry's proxy holds now; null without one.
    const gpu::Texture* firstTexture() const noexcept;

private:
    // In the order apply sets them.
    enum class Kind : std::uint8_t { value, vector, matrix, pointer, texture };
    // Three words: the name is kept as its ParameterNames number.
    struct Entry {
        fx::D3DXHANDLE handle;
        union {
            std::uint32_t value;                        // Kind::value
            std::size_t held;                           // vector, matrix: first float in held_
            const void* pointer;                        // Kind::pointer
            const ResourceProxy<gpu::Texture>* texture; // Kind::texture
        };
        std::uint32_t bytes; // given to SetValue
        std::uint32_t name : 24;
        Kind kind : 8;
    };
    static Entry makeEntry(const char* name, std::uint32_t bytes, Kind kind);

    // Resolves the entry's handle when an effect is bound and puts it after the last entry
    // of its kind.
    void add(Entry entry);
    void hold(Entry entry, const void* value);

    fx::Effect* effect_ = nullptr;
    std::vector<Entry> entries_;
    // Null until a vector or matrix is added.
    std::unique_ptr<std::vector<float>> held_;
};

} // namespace trelis
