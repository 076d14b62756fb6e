/*
 * Moves device state in both directions through one mask: Capture refreshes the saved values from
 * the device and Apply writes them back to it. An injected result ends either call before anything
 * is copied.
 */
#include "platform/gpu/recording/RecordingStateBlock.h"

#include "platform/gpu/recording/RecordingDevice.h"

namespace gpu::recording {

RecordingStateBlock::RecordingStateBlock(RecordingDevice& device, const StateMask& mask,
                                         const DeviceState& values)
    : DeviceChildObject(device, "StateBlock"), mask_(mask), values_(values) {}

HRESULT RecordingStateBlock::Capture() {
    auto call = begin("Capture");
    if (call.injected()) {
        return call.injectedResult();
    }
    values_.copyHeld(mask_, device().state());
    return call.finish(D3D_OK);
}

HRESULT RecordingStateBlock::Apply() {
    auto call = begin("Apply");
    if (call.injected()) {
        return call.injectedResult();
    }
    device().state().copyHeld(mask_, values_);
    return call.finish(D3D_OK);
}

// A block with no references left does not hold up a reset, even if the object still exists.
bool RecordingStateBlock::blocksReset(const RecordingDevice& device) const {
    return &this->device() == &device && references() > 0;
}

} // namespace gpu::recording
