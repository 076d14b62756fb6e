// The effect compiler on any file, for a recording device, into a pool; a
// compiled effect then runs its first valid technique's passes.
#include "fuzz/support/FuzzDevice.h"
#include "fuzz/support/FuzzInputFolder.h"

#include "platform/fx/CreateEffect.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzzsupport::FuzzInputFolder folder;
    auto& device = fuzzsupport::FuzzDevice::instance();
    const std::string path = folder.write("effect.fx", data, size);
    fx::EffectPool* pool = nullptr;
    if (gpu::FAILED(fx::createEffectPool(&pool)))
        return 0;
    fx::Effect* effect = nullptr;
    fx::Buffer* messages = nullptr;
    if (gpu::SUCCEEDED(
            fx::createEffectFromFile(device.device(), path.c_str(), pool, &effect, &messages))) {
        fx::D3DXHANDLE technique = nullptr;
        std::uint32_t passes = 0;
        // Success alone does not show that a technique was found, so the handle is checked as well
        // before it is set.
        if (gpu::SUCCEEDED(effect->FindNextValidTechnique(nullptr, &technique)) && technique &&
            gpu::SUCCEEDED(effect->SetTechnique(technique)) &&
            gpu::SUCCEEDED(effect->Begin(&passes, 0))) {
            // The input decides the pass count, so the cap bounds the run: with 40 passes only 0
            // to 15 are executed.
            for (std::uint32_t pass = 0; pass < passes && pass < 16; ++pass)
                effect->Pass(pass);
            effect->End();
        }
        effect->Release();
    }
    // Messages can come with a failure as well as with a success, so they are released outside the
    // branch above.
    if (messages)
        messages->Release();
    pool->Release();
    device.forgetCalls();
    return 0;
}
