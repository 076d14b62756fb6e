// The texture loader on any file, onto a recording device.
#include "fuzz/support/FuzzDevice.h"
#include "fuzz/support/FuzzInputFolder.h"

#include "platform/asset/CreateTexture.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzzsupport::FuzzInputFolder folder;
    auto& device = fuzzsupport::FuzzDevice::instance();
    const std::string path = folder.write("picture", data, size);
    gpu::Ref<gpu::Texture> texture;
    // The result is not checked, since a refused file is an ordinary outcome; the reset below also
    // works on a reference that was never filled.
    asset::createTextureFromFileEx(device.device(), path.c_str(), asset::D3DX_DEFAULT,
                                   asset::D3DX_DEFAULT, asset::D3DX_DEFAULT, 0, gpu::D3DFMT_UNKNOWN,
                                   gpu::D3DPOOL_MANAGED, asset::D3DX_DEFAULT, asset::D3DX_DEFAULT,
                                   0, texture.put());
    // The texture goes before the log is cleared, so calls its release may record are forgotten
    // too.
    texture.reset();
    device.forgetCalls();
    return 0;
}
