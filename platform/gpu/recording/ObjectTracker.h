#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace gpu::recording {

class TrackedObject;

// An object of the backend that has not been destroyed yet.
struct LiveObject {
    std::string label;
    // References callers hold (objects only bound to a device count none).
    std::uint32_t references;
};

// The objects of one recording backend that are still alive: systems, devices and
// everything devices made. A test that released all it got sees liveCount() == 0.
class ObjectTracker {
public:
    std::size_t liveCount() const { return live_.size(); }
    // Live objects of one kind ("Texture", "Device", ...).
    std::size_t liveCount(const std::string& kind) const;
    // In creation order.
    std::vector<LiveObject> liveObjects() const;
    // "Texture#2 (1 reference), Device#1 (1 reference)", or "none": for failure messages.
    std::string describe() const;

    // Used by the backend's objects.
    std::string add(TrackedObject* object, const std::string& kind);
    void remove(const TrackedObject* object);
    const std::vector<TrackedObject*>& objects() const { return live_; }

private:
    std::vector<TrackedObject*> live_;
    std::map<std::string, std::uint32_t> madeOfKind_;
};

} // namespace gpu::recording
