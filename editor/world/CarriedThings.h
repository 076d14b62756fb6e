#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace trelis {

class Entity;
class ThingEntity;

// Which things stand on which static, so that what goes with a static is found without a walk
// over every thing. The level's changes keep it as they add and remove things.
class CarriedThings {
public:
    // The thing stands on the entity it is attached to.
    void add(ThingEntity& thing);
    void remove(const ThingEntity& thing);
    // The names of the things standing on the static, in name order.
    std::vector<std::string> namesOn(const Entity& base) const;

private:
    std::unordered_map<const Entity*, std::vector<const ThingEntity*>> on_;
};

} // namespace trelis
