#include "tools/kitgen/ExampleLevels.h"

#include "tools/kitgen/KitDimensions.h"

#include <cmath>
#include <numbers>

namespace kitgen {

namespace {

using Flips = TrackLevel::Flips;

// Lays one piece after another along a road, each linked by its "start" (or by the tag given)
// to the exit of the one before.
class Road {
public:
    Road(TrackLevel& level, std::string piece, std::string exit)
        : level_(level), piece_(std::move(piece)), exit_(std::move(exit)) {}

    std::string add(const std::string& clazz, const std::string& entry = "start",
                    const std::string& exit = "end", const Flips& flips = TrackLevel::kNoFlips) {
        piece_ = level_.attach(piece_, exit_, clazz, entry, TrackLevel::kNoFlips, flips);
        exit_ = exit;
        return piece_;
    }
    std::vector<std::string> straights(int count) {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) {
            names.push_back(add("road_straight"));
        }
        return names;
    }
    // A left turn made from the right-turning curve, mirrored (the next piece mirrors back).
    void mirroredLeft() {
        add("road_curve90", "start", "end", TrackLevel::kMirror);
        mirrorNext_ = true;
    }
    // A left turn made by driving the curve from its end to its start.
    void reversedLeft() {
        add("road_curve90", "end", "start", TrackLevel::kHalfTurn);
        turnNext_ = true;
    }
    std::string next(const std::string& clazz) {
        Flips flips = TrackLevel::kNoFlips;
        if (mirrorNext_) {
            flips = TrackLevel::kMirror;
        } else if (turnNext_) {
            flips = TrackLevel::kHalfTurn;
        }
        mirrorNext_ = turnNext_ = false;
        return add(clazz, "start", "end", flips);
    }
    const std::string& piece() const { return piece_; }
    const std::string& exit() const { return exit_; }

private:
    TrackLevel& level_;
    std::string piece_;
    std::string exit_;
    bool mirrorNext_ = false;
    bool turnNext_ = false;
};

math::Matrix at(float x, float y, float z, float yawDegrees = 0.0f) {
    math::Matrix m = math::matrixRotationY(yawDegrees * std::numbers::pi_v<float> / 180.0f);
    m.setRow3(3, {x, y, z});
    return m;
}

// A chain of walls standing on the kerb of `road` at side x (-3.5 left, 3.5 right), one per piece.
void wallAlong(TrackLevel& level, const std::string& firstPiece, float x, int count) {
    std::string wall = level.place("wall", at(x, kKerbHeight, 0) * level.world(firstPiece));
    for (int i = 1; i < count; ++i) {
        wall = level.attach(wall, "end", "wall", "start");
    }
}

// Tyre stacks on the outer kerb of a right-turning curve.
void tyresAround(TrackLevel& level, const std::string& curve) {
    const float r = kCurveRadius + kLaneHalfWidth + kKerbWidth / 2;
    for (float degrees : {25.0f, 45.0f, 65.0f}) {
        const float a = degrees * std::numbers::pi_v<float> / 180.0f;
        level.putThing("tyre_stack", curve,
                       at(kCurveRadius - r * std::cos(a), kKerbHeight, r * std::sin(a)));
    }
}

} // namespace

TrackLevel mediumExample(const KitCatalogue& catalogue) {
    TrackLevel level(catalogue);
    const std::string crossing = level.place("road_crossing", math::matrixIdentity());

    // The loop north-east of the crossing, driven clockwise.
    Road east(level, crossing, "end");
    east.straights(3);
    const std::string junction = east.add("road_tjunction");
    east.straights(2);
    const std::string northEastCurve = east.add("road_curve90");
    const std::string beforeStart = east.add("road_straight");
    const std::string start = east.add("road_start");
    east.add("road_straight");
    const std::string eastCurve = east.add("road_curve90");
    east.add("road_ramp");
    east.add("bridge");
    east.add("road_ramp", "end", "start", TrackLevel::kHalfTurn); // down again
    east.add("road_curve90", "start", "end", TrackLevel::kHalfTurn);
    const std::vector<std::string> southStraights = east.straights(4);
    level.close(east.piece(), east.exit(), crossing, "right", TrackLevel::kNoFlips,
                TrackLevel::kHalfTurn);

    // The loop south-west of it, driven anticlockwise with left turns made both ways.
    Road west(level, crossing, "left");
    const std::vector<std::string> westStraights = west.straights(3);
    west.mirroredLeft();
    west.next("road_straight");
    west.add("road_straight");
    west.reversedLeft();
    west.next("road_straight");
    west.add("road_straight");
    west.mirroredLeft();
    west.next("road_straight");
    west.straights(2);
    level.close(west.piece(), west.exit(), crossing, "start");

    // The spur from the junction, under the bridge, to the platform.
    Road spur(level, junction, "right");
    spur.straights(7);
    const std::string platform = spur.add("platform");
    for (float x : {-6.0f, 6.0f}) {
        const std::string base = level.place("pillar", at(x, 0, 14) * level.world(platform));
        level.attach(base, "top", "pillar", "bottom");
    }

    wallAlong(level, beforeStart, -3.5f, 3);
    wallAlong(level, westStraights.front(), 3.5f, 3);

    for (float x : {-3.5f, 3.5f}) {
        for (float z : {1.0f, 7.0f}) {
            level.putThing("cone", start, at(x, kKerbHeight, z));
        }
    }
    for (const std::string& piece : southStraights) {
        level.putThing("lamp_post", piece, at(-3.6f, kKerbHeight, 4));
    }
    tyresAround(level, northEastCurve);
    tyresAround(level, eastCurve);
    for (const auto& [x, z, yaw] : {std::tuple{3.5f, 11.5f, 10.0f}, std::tuple{4.7f, 11.8f, -5.0f},
                                    std::tuple{4.1f, 13.0f, 30.0f}}) {
        level.putThing("crate", platform, at(x, 0, z, yaw));
    }
    for (const auto& [x, z] :
         {std::pair{-3.5f, 11.5f}, std::pair{-4.5f, 12.1f}, std::pair{-3.8f, 13.0f}}) {
        level.putThing("barrel", platform, at(x, 0, z));
    }
    level.putThing("barrel", junction, at(-6.0f, kKerbHeight, 3.0f));
    level.putThing("barrel", junction, at(-6.8f, kKerbHeight, 3.9f));
    level.putThing("crate", crossing, at(-6.0f, kKerbHeight, 2.0f, 20.0f));
    level.putThing("crate", crossing, at(6.0f, kKerbHeight, 14.0f, -15.0f));
    return level;
}

TrackLevel smallExample(const KitCatalogue& catalogue) {
    TrackLevel level(catalogue);
    const std::string start = level.place("road_start", math::matrixIdentity());
    Road road(level, start, "end");
    const std::string straight = road.add("road_straight");
    road.mirroredLeft();
    const std::string afterTurn = road.next("road_straight");
    road.add("road_ramp");
    const std::string span = road.add("bridge");
    road.add("road_ramp", "end", "start", TrackLevel::kHalfTurn); // down again

    level.putThing("cone", start, at(3.5f, kKerbHeight, 1.0f));
    level.putThing("crate", straight, at(1.5f, 0, 4.0f, 30.0f));
    level.putThing("barrel", afterTurn, at(-1.5f, 0, 5.0f));
    level.putThing("cone", span, at(0, 0, 8.0f));
    return level;
}

TrackLevel largeExample(const KitCatalogue& catalogue, int chains, int chainLength) {
    TrackLevel level(catalogue);
    for (int chain = 0; chain < chains; ++chain) {
        Road road(level, level.place("road_straight", at(12.0f * static_cast<float>(chain), 0, 0)),
                  "end");
        level.putThing("cone", road.piece(), at(0, 0, 4));
        for (int i = 1; i < chainLength; ++i) {
            level.putThing("cone", road.add("road_straight"), at(0, 0, 4));
        }
    }
    return level;
}

} // namespace kitgen
