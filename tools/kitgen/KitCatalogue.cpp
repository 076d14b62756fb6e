/*
 * Gathers the kit's classes from their builders into one sorted catalogue and looks statics up in
 * it. Roads and structures are merged into a single list before the sort. The catalogue holds its
 * classes by value, so a reference from the lookup lasts only while the catalogue lives unchanged.
 */
#include "tools/kitgen/KitCatalogue.h"

#include "tools/kitgen/RoadPieces.h"
#include "tools/kitgen/StructurePieces.h"
#include "tools/kitgen/ThingModels.h"

#include <algorithm>
#include <stdexcept>

namespace kitgen {

KitCatalogue kitCatalogue() {
    KitCatalogue catalogue;
    catalogue.statics = roadClasses();
    for (KitClass& c : structureClasses()) {
        catalogue.statics.push_back(std::move(c));
    }
    catalogue.things = thingClasses();
    auto byName = [](const KitClass& a, const KitClass& b) { return a.name < b.name; };
    std::sort(catalogue.statics.begin(), catalogue.statics.end(), byName);
    std::sort(catalogue.things.begin(), catalogue.things.end(), byName);
    // Static tags are sorted too; parts keep their order because part i draws subset i.
    for (KitClass& c : catalogue.statics) {
        std::sort(c.tags.begin(), c.tags.end(),
                  [](const KitTag& a, const KitTag& b) { return a.name < b.name; });
    }
    catalogue.cars.push_back(buggyCar());
    return catalogue;
}

const KitClass& findStatic(const KitCatalogue& catalogue, const std::string& name) {
    for (const KitClass& c : catalogue.statics) {
        if (c.name == name) {
            return c;
        }
    }
    throw std::out_of_range("no static class '" + name + "'");
}

} // namespace kitgen
