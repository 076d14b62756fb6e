/*
 * Keeps one table from device to recorder, shared by the whole process; registering again for a
 * device replaces its entry, and the recorders are not owned.
 */
#include "platform/fx/EffectCallRecorder.h"

#include <map>

namespace fx {

namespace {

std::map<const gpu::Device*, EffectCallRecorder*>& recorders() {
    // Built on first use, so it exists however early a recorder is registered.
    static std::map<const gpu::Device*, EffectCallRecorder*> byDevice;
    return byDevice;
}

} // namespace

void setEffectCallRecorder(const gpu::Device* device, EffectCallRecorder* recorder) {
    if (recorder)
        recorders()[device] = recorder;
    else
        recorders().erase(device);
}

EffectCallRecorder* effectCallRecorder(const gpu::Device* device) {
    const auto& byDevice = recorders();
    if (byDevice.empty())
        return nullptr;
    const auto it = byDevice.find(device);
    return it == byDevice.end() ? nullptr : it->second;
}

} // namespace fx
