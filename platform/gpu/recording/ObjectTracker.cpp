/*
 * Lists the living objects in the order they were added and hands out their labels. The list holds
 * plain pointers it does not own, and the queries read through them, so an object must be removed
 * before it is gone.
 */
#include "platform/gpu/recording/ObjectTracker.h"

#include "platform/gpu/recording/TrackedObject.h"

#include <algorithm>

namespace gpu::recording {

std::size_t ObjectTracker::liveCount(const std::string& kind) const {
    return static_cast<std::size_t>(std::count_if(
        live_.begin(), live_.end(), [&](const TrackedObject* o) { return o->kind() == kind; }));
}

std::vector<LiveObject> ObjectTracker::liveObjects() const {
    std::vector<LiveObject> result;
    for (const TrackedObject* object : live_) {
        result.push_back({object->label(), object->references()});
    }
    return result;
}

std::string ObjectTracker::describe() const {
    if (live_.empty()) {
        return "none";
    }
    std::string text;
    for (const TrackedObject* object : live_) {
        if (!text.empty()) {
            text += ", ";
        }
        const std::uint32_t n = object->references();
        text +=
            object->label() + " (" + std::to_string(n) + (n == 1 ? " reference)" : " references)");
    }
    return text;
}

// Numbers run per kind from 1 and are not reused: after Texture#1 is removed, the next texture is
// still Texture#2.
std::string ObjectTracker::add(TrackedObject* object, const std::string& kind) {
    live_.push_back(object);
    return kind + "#" + std::to_string(++madeOfKind_[kind]);
}

// An object that is not listed is ignored. Erasing keeps the others in creation order.
void ObjectTracker::remove(const TrackedObject* object) {
    const auto it = std::find(live_.begin(), live_.end(), object);
    if (it != live_.end()) {
        live_.erase(it);
    }
}

} // namespace gpu::recording
