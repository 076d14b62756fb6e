#pragma once

#include "game/level/LevelValues.h"
#include "platform/math/Matrix.h"
#include "tools/kitgen/KitCatalogue.h"

#include <map>
#include <string>

namespace kitgen {

// A level being laid out from kit pieces. New statics are placed by linking one of their tags
// to a tag of a static already placed, with exactly the geometry the editor applies to a link
// (the new static is moved and turned so that its tag meets the other, mirrored by the flips,
// and its cull mode follows), so the stored matrices agree with the stored links.
class TrackLevel {
public:
    using Flips = trelis::LevelFlips;
    static constexpr Flips kNoFlips = {1, 1, 1};
    static constexpr Flips kHalfTurn = {-1, 1, -1}; // meets an exit with an exit
    static constexpr Flips kMirror = {-1, 1, 1};

    explicit TrackLevel(const KitCatalogue& catalogue) : catalogue_(catalogue) {}

    // A new static of the class at `world`, named after its class with a serial number.
    std::string place(const std::string& clazz, const math::Matrix& world);
    // A new static of `clazz` whose tag `newTag` is linked to tag `tag` of `existing`.
    std::string attach(const std::string& existing, const std::string& tag,
                       const std::string& clazz, const std::string& newTag,
                       const Flips& existingFlips = kNoFlips, const Flips& newFlips = kNoFlips);
    // Links two placed statics whose tags already meet, as a closed ring does at its last link;
    // throws std::logic_error when they do not.
    void close(const std::string& a, const std::string& tagA, const std::string& b,
               const std::string& tagB, const Flips& flipsA = kNoFlips,
               const Flips& flipsB = kNoFlips);
    // A thing resting on `staticName`, at `local` in the static's frame.
    std::string putThing(const std::string& clazz, const std::string& staticName,
                         const math::Matrix& local);

    const math::Matrix& world(const std::string& staticName) const {
        return statics_.at(staticName).world;
    }
    std::size_t staticCount() const { return statics_.size(); }
    std::size_t thingCount() const { return things_.size(); }

    // Saves the level: statics and things by name, each link once from the side whose static
    // sorts first, as the editor saves.
    void write(const std::string& path) const;

private:
    struct Slot {
        std::string peerStatic;
        std::string peerTag;
        Flips flips = kNoFlips;
    };
    struct Static {
        std::string clazz;
        math::Matrix world;
        bool flipCull = false;
        std::map<std::string, Slot> slots; // tag name order, as a static's tag slots
    };
    struct Thing {
        std::string clazz;
        std::string staticName;
        math::Matrix world;
    };

    std::string newName(const std::string& clazz);
    math::Matrix tagMatrix(const std::string& clazz, const std::string& tag) const;
    // Where tag `tag` of `s` lies in the world, mirrored as the link's combined flips say.
    math::Matrix flippedTagWorld(const Static& s, const std::string& tag, const Flips& flips) const;
    void link(const std::string& a, const std::string& tagA, const std::string& b,
              const std::string& tagB, const Flips& flipsA, const Flips& flipsB);

    const KitCatalogue& catalogue_;
    std::map<std::string, int> counters_;
    std::map<std::string, Static> statics_;
    std::map<std::string, Thing> things_;
};

} // namespace kitgen
