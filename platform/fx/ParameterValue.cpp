/*
 * Stores a parameter's value as raw bytes for numeric types or as a texture reference, and copies
 * it in and out with size checks.
 */
#include "platform/fx/ParameterValue.h"

#include <algorithm>
#include <cstring>

namespace fx {

ParameterValue::ParameterValue(ParameterType type, const std::vector<std::uint8_t>& initial)
    : type_(type) {
    // A texture parameter starts with no texture; its initial bytes are not used.
    if (type_ != ParameterType::Texture)
        bytes_ = initial;
}

gpu::HRESULT ParameterValue::set(const void* data, std::uint32_t size, bool* changed) {
    if (!data)
        return gpu::D3DERR_INVALIDCALL;
    if (type_ == ParameterType::Texture) {
        if (size != sizeof(gpu::Texture*))
            return gpu::D3DERR_INVALIDCALL;
        gpu::Texture* texture = nullptr;
        std::memcpy(&texture, data, sizeof texture);
        if (changed)
            *changed = texture != texture_.get();
        texture_ = gpu::Ref<gpu::Texture>::share(texture);
        return gpu::D3D_OK;
    }
    // A shorter size writes only the front: 8 bytes into a float4 replace the first two floats and
    // keep the others. 'changed' compares just those bytes, before they are overwritten.
    if (size == 0 || size > bytes_.size())
        return gpu::D3DERR_INVALIDCALL;
    if (changed)
        *changed = std::memcmp(bytes_.data(), data, size) != 0;
    std::memcpy(bytes_.data(), data, size);
    return gpu::D3D_OK;
}

gpu::HRESULT ParameterValue::get(void* data, std::uint32_t size) const {
    if (!data)
        return gpu::D3DERR_INVALIDCALL;
    if (type_ == ParameterType::Texture) {
        if (size != sizeof(gpu::Texture*))
            return gpu::D3DERR_INVALIDCALL;
        gpu::Texture* texture = texture_.get();
        std::memcpy(data, &texture, sizeof texture);
        return gpu::D3D_OK;
    }
    // A larger size is cut to the stored bytes.
    std::memcpy(data, bytes_.data(), std::min<std::size_t>(size, bytes_.size()));
    return gpu::D3D_OK;
}

// Direct3D 9 cannot reset a device while default-pool resources are alive.
void ParameterValue::releaseDefaultPoolTexture() {
    gpu::D3DSURFACE_DESC desc;
    if (texture_ && gpu::SUCCEEDED(texture_->GetLevelDesc(0, &desc)) &&
        desc.Pool == gpu::D3DPOOL_DEFAULT)
        texture_.reset();
}

} // namespace fx
