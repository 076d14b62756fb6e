#pragma once

#include "tools/kitgen/BuggyCar.h"
#include "tools/kitgen/KitClass.h"

#include <string>
#include <vector>

namespace kitgen {

// The Lua definition files of script/, as text.
std::string tagsScript(const std::vector<KitClass>& statics);
std::string meshesScript(const std::vector<KitClass>& statics, const std::vector<KitClass>& things);
std::string collidersScript(const std::vector<KitClass>& statics,
                            const std::vector<KitClass>& things);
std::string carsScript(const std::vector<KitCar>& cars);

// The files of a car's folder script/cars/NAME/.
std::string carTagsScript(const KitCar& car);
std::string carCollidersScript(const KitCar& car);
std::string carAppearanceScript(const KitCar& car);

} // namespace kitgen
