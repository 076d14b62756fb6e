/*
 * Creates the one Recorder that the systems made here share, and reaches devices through its list
 * to lose them.
 */
#include "platform/gpu/recording/RecordingBackend.h"

namespace gpu::recording {

RecordingBackend::RecordingBackend(Catalog catalog)
    : recorder_(std::make_shared<Recorder>(std::move(catalog))) {}

gpu::System* RecordingBackend::createSystem() {
    auto* system = new RecordingSystem(recorder_);
    system->addReference();
    return system;
}

void RecordingBackend::loseDevices(std::uint32_t lostChecks) {
    for (RecordingDevice* device : recorder_->devices()) {
        // Leaves no log entry and asks for no injected failure.
        device->lose(lostChecks);
    }
}

} // namespace gpu::recording
