/*
 * Lays out a level as a graph of named statics whose tag slots point at each other, plus things
 * resting on them. place puts down a first static; attach derives the matrix of a further one from
 * the tag it joins, and close links two that already meet. All links go through link, which fills
 * both slots, so that either side leads to the other. Matrices act on row vectors: in A * B, A
 * applies first, and row 3 is the position. write then saves statics, things and links in name
 * order.
 */
#include "tools/kitgen/TrackLevel.h"

#include "game/level/LevelWriter.h"

#include <cmath>
#include <cstdio>
#include <set>
#include <stdexcept>

namespace kitgen {

namespace {

trelis::LevelMatrix toLevel(const math::Matrix& m) {
    trelis::LevelMatrix out{};
    for (int i = 0; i < 16; ++i) {
        out[i] = m.values[i];
    }
    return out;
}

// Combines the flips of a link's two sides axis by axis; equal negatives cancel, so kMirror on
// both sides mirrors nothing, while kHalfTurn with kMirror gives {1, 1, -1}.
TrackLevel::Flips product(const TrackLevel::Flips& a, const TrackLevel::Flips& b) {
    return {a[0] * b[0], a[1] * b[1], a[2] * b[2]};
}

} // namespace

std::string TrackLevel::newName(const std::string& clazz) {
    char serial[16];
    // Statics and things share these counters, which start at 0 for a new class: "crate000", then
    // "crate001". Three digits are a minimum, so "road1000" is possible and sorts before "road101"
    // in the maps.
    std::snprintf(serial, sizeof serial, "%03i", counters_[clazz]++);
    return clazz + serial;
}

math::Matrix TrackLevel::tagMatrix(const std::string& clazz, const std::string& tag) const {
    for (const KitTag& t : findStatic(catalogue_, clazz).tags) {
        if (t.name == tag) {
            math::Matrix m = math::matrixRotationQuaternion(t.rot);
            m.setRow3(3, t.pos);
            return m;
        }
    }
    // Stops on a misspelt tag, which would otherwise put a piece in the wrong place.
    throw std::logic_error("class '" + clazz + "' has no tag '" + tag + "'");
}

math::Matrix TrackLevel::flippedTagWorld(const Static& s, const std::string& tag,
                                         const Flips& flips) const {
    math::Matrix m = tagMatrix(s.clazz, tag) * s.world;
    // Scales the tag's three axes and leaves row 3 alone, so flips turn or mirror the tag around
    // its own position without moving it.
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            m(row, col) *= flips[row];
        }
    }
    return m;
}

std::string TrackLevel::place(const std::string& clazz, const math::Matrix& world) {
    Static s{clazz, world, false, {}};
    // Every tag of the class gets an empty slot now, because link looks slots up with at() and
    // throws for a tag that is not there.
    for (const KitTag& t : findStatic(catalogue_, clazz).tags) {
        s.slots[t.name] = Slot{};
    }
    const std::string name = newName(clazz);
    statics_.emplace(name, std::move(s));
    return name;
}

void TrackLevel::link(const std::string& a, const std::string& tagA, const std::string& b,
                      const std::string& tagB, const Flips& flipsA, const Flips& flipsB) {
    Slot& slotA = statics_.at(a).slots.at(tagA);
    Slot& slotB = statics_.at(b).slots.at(tagB);
    // An empty peer name marks a free slot. Both sides are checked before either is written, so a
    // refused link changes nothing.
    if (!slotA.peerStatic.empty() || !slotB.peerStatic.empty()) {
        throw std::logic_error("tag already linked: " + a + "." + tagA + " or " + b + "." + tagB);
    }
    slotA = {b, tagB, flipsA};
    slotB = {a, tagA, flipsB};
}

std::string TrackLevel::attach(const std::string& existing, const std::string& tag,
                               const std::string& clazz, const std::string& newTag,
                               const Flips& existingFlips, const Flips& newFlips) {
    const Static& a = statics_.at(existing);
    const Flips flips = product(existingFlips, newFlips);
    const math::Matrix target = flippedTagWorld(a, tag, flips);
    // The new static's world W must satisfy newTag * W = target, hence W = inverse(newTag) *
    // target. Putting a pillar's "bottom" (0, 0, 0) on the "top" (0, 4, 0) of one at the origin
    // places it at y = 4. The result is dereferenced directly because a rotation with a shift is
    // invertible.
    const auto inverseTag = math::matrixInverse(tagMatrix(clazz, newTag));
    // Each negative flip mirrors once more, and the cull mode with it.
    bool flipCull = a.flipCull;
    for (float f : flips) {
        // kMirror's single negative toggles the cull mode; kHalfTurn's two cancel out and leave it
        // as it was.
        flipCull = f < 0 ? !flipCull : flipCull;
    }
    // place has to come before link, which needs the new static's slots to exist.
    const std::string name = place(clazz, *inverseTag * target);
    statics_.at(name).flipCull = flipCull;
    link(existing, tag, name, newTag, existingFlips, newFlips);
    return name;
}

void TrackLevel::close(const std::string& a, const std::string& tagA, const std::string& b,
                       const std::string& tagB, const Flips& flipsA, const Flips& flipsB) {
    const Flips flips = product(flipsA, flipsB);
    const math::Matrix meetA = flippedTagWorld(statics_.at(a), tagA, flips);
    const math::Matrix meetB = tagMatrix(statics_.at(b).clazz, tagB) * statics_.at(b).world;
    // Compares axes as well as position, since tags can touch and still face different ways. The
    // tolerance of 0.001 absorbs rounding gathered along a chain of attached pieces. The check
    // precedes link, so a failed close leaves the slots untouched.
    for (int i = 0; i < 16; ++i) {
        if (std::abs(meetA.values[i] - meetB.values[i]) > 1e-3f) {
            throw std::logic_error("tags do not meet: " + a + "." + tagA + " and " + b + "." +
                                   tagB);
        }
    }
    link(a, tagA, b, tagB, flipsA, flipsB);
}

std::string TrackLevel::putThing(const std::string& clazz, const std::string& staticName,
                                 const math::Matrix& local) {
    const std::string name = newName(clazz);
    // The world matrix is worked out once, here, so the static must already be placed.
    things_.emplace(name, Thing{clazz, staticName, local * statics_.at(staticName).world});
    return name;
}

void TrackLevel::write(const std::string& path) const {
    trelis::LevelWriter writer;
    writer.open(path);
    writer.beginStatics();
    for (const auto& [name, s] : statics_) {
        writer.writeStatic(name, s.clazz, toLevel(s.world), s.flipCull);
    }
    writer.endTable();
    writer.beginThings();
    for (const auto& [name, t] : things_) {
        writer.writeThing(name, t.clazz, t.staticName, toLevel(t.world));
    }
    writer.endTable();
    writer.beginLinks();
    std::set<std::pair<std::string, std::string>> visited;
    for (const auto& [name, s] : statics_) {
        for (const auto& [tag, slot] : s.slots) {
            // A link sits in two slots but is written once: when pillar000's "top" is reached,
            // pillar001's "bottom" is marked too and skipped later. Slots without a peer produce
            // no link.
            if (!visited.insert({name, tag}).second || slot.peerStatic.empty()) {
                continue;
            }
            visited.insert({slot.peerStatic, slot.peerTag});
            const Slot& peer = statics_.at(slot.peerStatic).slots.at(slot.peerTag);
            writer.writeLink(name, slot.peerStatic, tag, slot.peerTag, slot.flips, peer.flips);
        }
    }
    writer.endTable();
    writer.close();
}

} // namespace kitgen
