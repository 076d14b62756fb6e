#pragma once

#include "platform/math/Matrix.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace trelis {

class LevelChanges;

// One slot of a static: its flips and the slot it is linked to (none when peerStatic is empty).
struct SlotState {
    std::string tag;
    std::array<float, 3> flips;
    std::string peerStatic;
    std::string peerTag;
    bool operator==(const SlotState&) const = default;
};

struct StaticState {
    std::string clazz;
    math::Matrix local;
    std::int32_t cullMode;
    std::vector<SlotState> tagSlots;
    bool operator==(const StaticState&) const = default;
};

struct ThingState {
    std::string clazz;
    std::string staticName;
    // Relative to the static's world.
    math::Matrix local;
    bool operator==(const ThingState&) const = default;
};

// Some statics and things of a level as they are at one moment, by name: exactly what an edit
// can change about them. A name holding no state stands for an entity that does not exist.
struct LevelState {
    std::map<std::string, std::optional<StaticState>> statics;
    std::map<std::string, std::optional<ThingState>> things;
    bool operator==(const LevelState&) const = default;

    // An estimate of the memory it holds.
    std::size_t bytes() const;
    // Adds the entries of other whose names it does not hold yet.
    void addMissing(const LevelState& other);
};

// The named statics and things as they are now.
LevelState captureState(const LevelChanges& changes, const std::vector<std::string>& statics,
                        const std::vector<std::string>& things);

// Makes the level match the state for every name it holds: entities holding no state are
// removed (things first), missing ones made, the others placed; then the links
// that differ are broken and the state's ones joined without moving anything, and the flips
// set. Names the state does not hold are left alone.
void applyState(LevelChanges& changes, const LevelState& state);

} // namespace trelis
