#pragma once

#include "engine/records/ProcessWide.h"
#include "platform/gpu/Texture.h"
#include "resource/FileObjectBundle.h"

#include <string>

namespace trelis {

// Textures read from image files onto the current device (managed pool, full
// mip chain, size and format from the file).
class TextureBundle : public FileObjectBundle<gpu::Texture>, public ProcessWide<TextureBundle> {
public:
    explicit TextureBundle(std::string directory);

protected:
    // "texture loaded '<name>'" on "resource", or "failed to load texture
    // '<name>'" on "error" and raised.
    gpu::Texture* loadObject(const std::string& name) override;
};

} // namespace trelis
