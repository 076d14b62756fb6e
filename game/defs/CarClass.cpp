/*
 * Creates a car's body and wheel mesh classes together with the tags that go with them, and finds
 * them by name. Wheels, body tags and wheel tags are parallel arrays, so one index stands for the
 * same corner in all of them.
 */
#include "game/defs/CarClass.h"

#include <utility>

namespace trelis {

namespace {

int indexOf(const std::array<const char*, CarClass::wheelCount>& names, const std::string& name) {
    for (int i = 0; i < CarClass::wheelCount; ++i) {
        if (name == names[i]) {
            return i;
        }
    }
    return -1;
}

} // namespace

CarClass::CarClass(std::string name) : name_(std::move(name)) {
    // For a car named "a", the body's name becomes "car_a/body".
    const std::string folder = "car_" + name_ + "/";
    body_ = std::make_unique<MeshClass>(folder + "body");
    for (int i = 0; i < wheelCount; ++i) {
        wheels_[i] = std::make_unique<MeshClass>(folder + wheelNames[i]);
        bodyTags_[i] = std::make_unique<CarTag>(CarTag{cornerTagNames[i], {}});
        wheelTags_[i] = std::make_unique<CarTag>(CarTag{"wheel", {}});
    }
}

MeshClass* CarClass::findPart(const std::string& partName) {
    if (partName == "body") {
        return body_.get();
    }
    const int i = indexOf(wheelNames, partName);
    return i < 0 ? nullptr : wheels_[i].get();
}

CarTag* CarClass::findBodyTag(const std::string& tagName) {
    const int i = indexOf(cornerTagNames, tagName);
    return i < 0 ? nullptr : bodyTags_[i].get();
}

// Every wheel tag is itself named "wheel", so the lookup goes by the corner's tag name instead.
CarTag* CarClass::findWheelTag(const std::string& cornerTagName) {
    const int i = indexOf(cornerTagNames, cornerTagName);
    return i < 0 ? nullptr : wheelTags_[i].get();
}

} // namespace trelis
