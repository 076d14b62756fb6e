#pragma once

#include "platform/gpu/StateBlock.h"
#include "platform/gpu/StateMask.h"
#include "platform/gpu/recording/DeviceChildObject.h"
#include "platform/gpu/recording/DeviceState.h"

namespace gpu::recording {

// Saved device states: the entries of its mask, with their values.
class RecordingStateBlock final : public DeviceChildObject<gpu::StateBlock> {
public:
    RecordingStateBlock(RecordingDevice& device, const StateMask& mask, const DeviceState& values);

    HRESULT Capture() override;
    HRESULT Apply() override;

    const StateMask& mask() const { return mask_; }
    const DeviceState& values() const { return values_; }

    // A state block, like a default-pool resource, must be released before a reset.
    bool blocksReset(const RecordingDevice& device) const override;

private:
    StateMask mask_;
    DeviceState values_;
};

} // namespace gpu::recording
