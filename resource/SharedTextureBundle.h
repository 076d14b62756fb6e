#pragma once

#include "engine/records/ProcessWide.h"
#include "platform/gpu/Texture.h"
#include "resource/DescriptionBundle.h"
#include "resource/SharedTextureDesc.h"

namespace trelis {

// Textures made from a description (render targets and the like). They live
// between onDeviceRestored and onDeviceInvalidated, as default-pool objects do.
class SharedTextureBundle : public DescriptionBundle<SharedTextureDesc, gpu::Texture>,
                            public ProcessWide<SharedTextureBundle> {
public:
    void onDeviceCreated() override;
    // Creates the texture of every entry that has none.
    void onDeviceRestored() override;
    // Releases every texture.
    void onDeviceInvalidated() override;
    void onDeviceDeleted() override;

protected:
    // The device's CreateTexture straight from the description; on failure
    // "failed to create texture" on "error", then raised.
    void createObject(const SharedTextureDesc& description, Proxy& proxy) override;
};

} // namespace trelis
