#pragma once

#include "platform/fx/D3DXHandle.h"
#include "platform/fx/Effect.h"
#include "platform/gpu/Texture.h"
#include "platform/math/Matrix.h"
#include "platform/math/Vector4.h"
#include "resource/ResourceProxy.h"

#include <cstdint>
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
class EffectParams {
public:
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
    template <class Data> struct Entry {
        const char* name;
        fx::D3DXHANDLE handle;
        Data data;
    };
    struct PointedValue {
        std::int32_t size;
        const void* value;
    };

    template <class Data>
    void add(std::vector<Entry<Data>>& entries, const char* name, const Data& data);
    template <class Data> void resolve(std::vector<Entry<Data>>& entries);

    fx::Effect* effect_ = nullptr;
    std::vector<Entry<std::uint32_t>> values_;
    std::vector<Entry<math::Vector4>> vectors_;
    std::vector<Entry<math::Matrix>> matrices_;
    std::vector<Entry<PointedValue>> pointers_;
    std::vector<Entry<const ResourceProxy<gpu::Texture>*>> textures_;
};

} // namespace trelis
