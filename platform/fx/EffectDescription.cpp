/*
 * Finds parameters and programs by exact name with one linear search; when names repeat the first
 * wins, and the index refers to the vector searched.
 */
#include "platform/fx/EffectDescription.h"

namespace fx {

namespace {

template <typename Items> int indexByName(const Items& items, std::string_view name) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

int EffectDescription::findParameter(std::string_view name) const {
    return indexByName(parameters, name);
}

int EffectDescription::findProgram(std::string_view name) const {
    return indexByName(programs, name);
}

} // namespace fx
