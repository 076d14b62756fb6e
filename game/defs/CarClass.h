#pragma once

#include "game/defs/CarTag.h"
#include "game/defs/MeshClass.h"

#include <array>
#include <memory>
#include <string>

namespace trelis {

// A car: a body and four wheels, each a mesh class named "car_" + car name + "/" + part
// name (so their meshes lie in the mesh folder "car_" + car name), the four frames on the
// body where the wheels are attached and the frame on each wheel that meets it.
class CarClass {
public:
    static constexpr int wheelCount = 4;
    // Wheel i and the body tag it is attached at.
    static constexpr std::array<const char*, wheelCount> wheelNames = {"wheel_fr", "wheel_fl",
                                                                       "wheel_br", "wheel_bl"};
    static constexpr std::array<const char*, wheelCount> cornerTagNames = {"tag_fr", "tag_fl",
                                                                           "tag_br", "tag_bl"};

    // Empty part classes; body tag i named by corner tag name i and each wheel tag named
    // "wheel", all with the identity matrix.
    explicit CarClass(std::string name);
    CarClass(const CarClass&) = delete;
    CarClass& operator=(const CarClass&) = delete;

    const std::string& name() const { return name_; }
    MeshClass& body() { return *body_; }
    const MeshClass& body() const { return *body_; }
    MeshClass& wheel(int i) { return *wheels_.at(i); }
    const MeshClass& wheel(int i) const { return *wheels_.at(i); }
    CarTag& bodyTag(int i) { return *bodyTags_.at(i); }
    const CarTag& bodyTag(int i) const { return *bodyTags_.at(i); }
    CarTag& wheelTag(int i) { return *wheelTags_.at(i); }
    const CarTag& wheelTag(int i) const { return *wheelTags_.at(i); }

    // "body": the body; a wheel name: that wheel; anything else: null.
    MeshClass* findPart(const std::string& partName);
    // The body tag of that corner tag name, or null.
    CarTag* findBodyTag(const std::string& tagName);
    // The wheel tag of the wheel attached at that corner tag name, or null.
    CarTag* findWheelTag(const std::string& cornerTagName);

private:
    std::string name_;
    std::unique_ptr<MeshClass> body_;
    std::array<std::unique_ptr<MeshClass>, wheelCount> wheels_;
    std::array<std::unique_ptr<CarTag>, wheelCount> bodyTags_;
    std::array<std::unique_ptr<CarTag>, wheelCount> wheelTags_;
};

} // namespace trelis
