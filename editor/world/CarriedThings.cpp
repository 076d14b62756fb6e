/*
 * Keeps plain pointers to things in lists keyed by the entity each is attached to, and holds no
 * reference to either.
 */
#include "editor/world/CarriedThings.h"

#include "game/entities/ThingEntity.h"

#include <algorithm>

namespace trelis {

void CarriedThings::add(ThingEntity& thing) {
    on_[thing.attachedTo()].push_back(&thing);
}

// Looks under the thing's present attachment, so this must run before the thing is attached
// elsewhere or destroyed; otherwise its pointer stays in the old list.
void CarriedThings::remove(const ThingEntity& thing) {
    const auto found = on_.find(thing.attachedTo());
    if (found == on_.end())
        return;
    std::vector<const ThingEntity*>& things = found->second;
    things.erase(std::remove(things.begin(), things.end(), &thing), things.end());
    // A static made later at the same address starts with nothing on it.
    if (things.empty())
        on_.erase(found);
}

std::vector<std::string> CarriedThings::namesOn(const Entity& base) const {
    std::vector<std::string> names;
    if (const auto found = on_.find(&base); found != on_.end()) {
        for (const ThingEntity* thing : found->second)
            names.push_back(thing->name());
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace trelis
