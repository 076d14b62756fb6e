#pragma once

#include "tools/kitgen/KitClass.h"

#include <array>
#include <string>
#include <vector>

namespace kitgen {

// A car of the kit: its body and four wheels (classes named "car_" + name + "/..."), and the
// records of its folder cars/NAME/: body tags (where each wheel sits) and wheel tags.
struct KitCar {
    std::string name;
    KitClass body;
    std::array<KitClass, 4> wheels; // wheel_fr, wheel_fl, wheel_br, wheel_bl
    std::vector<KitTag> bodyTags;   // one per corner tag name, written with name "body"
    std::vector<KitTag> wheelTags;  // named by the corner tag names
};

// The names of the four wheels and of the body tags they attach to, in index order.
inline constexpr std::array<const char*, 4> kWheelNames = {"wheel_fr", "wheel_fl", "wheel_br",
                                                           "wheel_bl"};
inline constexpr std::array<const char*, 4> kCornerTagNames = {"tag_fr", "tag_fl", "tag_br",
                                                               "tag_bl"};

// A two-seat buggy: painted tub, roll cage, four fat wheels.
KitCar buggyCar();

} // namespace kitgen
