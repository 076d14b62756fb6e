#pragma once

#include "tools/kitgen/BuggyCar.h"
#include "tools/kitgen/KitClass.h"

#include <vector>

namespace kitgen {

// Every class of the kit, each list in ascending name order.
struct KitCatalogue {
    std::vector<KitClass> statics;
    std::vector<KitClass> things;
    std::vector<KitCar> cars;
};

KitCatalogue kitCatalogue();

// The static class of that name; throws std::out_of_range when there is none.
const KitClass& findStatic(const KitCatalogue& catalogue, const std::string& name);

} // namespace kitgen
