#pragma once

#include "platform/fx/ParameterType.h"
#include "platform/gpu/Ref.h"
#include "platform/gpu/Result.h"
#include "platform/gpu/Texture.h"

#include <cstdint>
#include <vector>

namespace fx {

// The current value of one parameter; shared parameters of a pool have one
// ParameterValue for all effects that declare them.
class ParameterValue {
public:
    ParameterValue(ParameterType type, const std::vector<std::uint8_t>& initial);

    ParameterType type() const { return type_; }
    // The floats or ints of a numeric value.
    const std::uint8_t* bytes() const { return bytes_.data(); }
    gpu::Texture* texture() const { return texture_.get(); }

    // See Effect::SetValue for the sizes taken. changed, when given, tells whether the value
    // is now other than it was.
    gpu::HRESULT set(const void* data, std::uint32_t size, bool* changed = nullptr);
    gpu::HRESULT get(void* data, std::uint32_t size) const;
    // Lets go of the texture when it lives in the default pool.
    void releaseDefaultPoolTexture();

private:
    ParameterType type_;
    std::vector<std::uint8_t> bytes_;
    gpu::Ref<gpu::Texture> texture_;
};

} // namespace fx
