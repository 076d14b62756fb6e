#pragma once

#include "platform/gpu/Device.h"
#include "platform/gpu/recording/TrackedObject.h"

#include <memory>
#include <string>

namespace gpu::recording {

class RecordingDevice;

namespace detail {
void addDeviceReference(RecordingDevice& device);
void releaseDeviceReference(RecordingDevice& device);
std::shared_ptr<Recorder> recorderOf(RecordingDevice& device);
gpu::Device* deviceInterface(RecordingDevice& device);
} // namespace detail

// The shared part of everything a recording device makes: reference counting that is
// recorded, and the reference to the device held while callers hold the object.
template <class Interface> class DeviceChildObject : public Interface, public TrackedObject {
public:
    std::uint32_t AddRef() override { return recordedAddRef(); }
    std::uint32_t Release() override { return recordedRelease(); }

    HRESULT GetDevice(gpu::Device** device) override {
        auto call = begin("GetDevice");
        if (!device) {
            return call.finish(D3DERR_INVALIDCALL);
        }
        *device = nullptr;
        if (call.injected()) {
            return call.injectedResult();
        }
        detail::addDeviceReference(*device_);
        *device = detail::deviceInterface(*device_);
        return call.finish(D3D_OK);
    }

    // The device that made the object. Valid while the object is referenced or bound.
    RecordingDevice& device() const { return *device_; }

protected:
    DeviceChildObject(RecordingDevice& device, const std::string& kind)
        : TrackedObject(detail::recorderOf(device), kind), device_(&device) {}
    // A part of owner (see TrackedObject).
    DeviceChildObject(RecordingDevice& device, TrackedObject& owner, std::string label)
        : TrackedObject(detail::recorderOf(device), owner, std::move(label)), device_(&device) {}

    void firstReferenceAdded() override { detail::addDeviceReference(*device_); }
    void lastReferenceReleased() override { detail::releaseDeviceReference(*device_); }

private:
    RecordingDevice* device_;
};

} // namespace gpu::recording
