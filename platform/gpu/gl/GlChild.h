#pragma once

#include "platform/gpu/Device.h"

#include <cstdint>

namespace gpu::gl {

class GlDevice;

// Device bookkeeping for the objects it makes (defined with the device).
void retainDevice(GlDevice& device, bool blocksReset);
void releaseDevice(GlDevice& device, bool blocksReset);
HRESULT handOutDevice(GlDevice& device, Device** out);

// Reference counting shared by every object a GL device makes (rules in Object.h):
// the references callers hold are counted and reported; while there are any the
// object holds one reference to its device; bindings (by the device or a state
// block) keep it alive without being counted. The object is destroyed when it is
// neither referenced nor bound, unless the device owns it (its swap chain surfaces).
// Objects that block a Reset (default-pool resources, state blocks, swap-chain
// surfaces) are counted by the device while callers hold them; it refuses to Reset
// while there are any.
template <class Interface> class GlChild : public Interface {
public:
    std::uint32_t AddRef() override {
        if (references_++ == 0)
            retainDevice(device_, blocksReset_);
        return references_;
    }

    std::uint32_t Release() override {
        if (references_ == 0)
            return 0;
        const std::uint32_t left = --references_;
        if (left == 0) {
            GlDevice& device = device_;
            const bool blocksReset = blocksReset_;
            if (bindings_ == 0 && !deviceOwned_)
                delete this;
            releaseDevice(device, blocksReset);
        }
        return left;
    }

    HRESULT GetDevice(Device** device) override { return handOutDevice(device_, device); }

    virtual void bind() { ++bindings_; }
    virtual void unbind() {
        if (--bindings_ == 0 && references_ == 0 && !deviceOwned_)
            delete this;
    }

    GlDevice& device() const { return device_; }

protected:
    // Starts with one reference, as a Create call hands the object out.
    GlChild(GlDevice& device, bool blocksReset) : device_(device), blocksReset_(blocksReset) {
        retainDevice(device_, blocksReset_);
    }
    // Starts unreferenced and is destroyed by the device (its swap chain surfaces).
    struct DeviceOwned {};
    GlChild(GlDevice& device, DeviceOwned)
        : device_(device), references_(0), blocksReset_(true), deviceOwned_(true) {}

    std::uint32_t references() const { return references_; }

private:
    GlDevice& device_;
    std::uint32_t references_ = 1;
    std::uint32_t bindings_ = 0;
    bool blocksReset_ = false;
    bool deviceOwned_ = false;
};

// Binds `value` into `slot`, unbinding what was there (which may destroy it).
template <class T> void assignBinding(T*& slot, T* value) {
    if (slot == value)
        return;
    if (value)
        value->bind();
    T* old = slot;
    slot = value;
    if (old)
        old->unbind();
}

} // namespace gpu::gl
