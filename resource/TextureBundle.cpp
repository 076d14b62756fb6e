/*
 * Loads image files as managed textures for the base class, reporting each success and raising on
 * failure.
 */
#include "resource/TextureBundle.h"

#include "engine/records/CurrentDevice.h"
#include "platform/asset/CreateTexture.h"
#include "resource/ResourceLog.h"

namespace trelis {

TextureBundle::TextureBundle(std::string directory) : FileObjectBundle(std::move(directory)) {}

gpu::Texture* TextureBundle::loadObject(const std::string& name) {
    gpu::Texture* texture = nullptr;
    // The two zeros after the sizes are the mip level count, which asks for a full chain, and the
    // usage; the zero before the output pointer is the colour key, which turns keying off.
    const gpu::HRESULT result = asset::createTextureFromFileEx(
        currentDevice(), filePath(name).c_str(), asset::D3DX_DEFAULT, asset::D3DX_DEFAULT, 0, 0,
        gpu::D3DFMT_UNKNOWN, gpu::D3DPOOL_MANAGED, asset::D3DX_DEFAULT, asset::D3DX_DEFAULT, 0,
        &texture);
    if (gpu::FAILED(result)) {
        failLoad(result, "failed to load texture " + quoted(name));
    }
    reportLoaded("texture", name);
    return texture;
}

} // namespace trelis
