/*
 * Builds a level in memory as three tables and writes them out in the order statics, things,
 * links. The constructor carries one running matrix along a chain: each piece is stored at it,
 * gets its cone, and then moves it to where the next piece starts. Links refer to pieces by name,
 * so the names made here must stay unique.
 */
#include "bench/support/GeneratedLevel.h"

#include "game/level/LevelWriter.h"
#include "platform/math/Matrix.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace trelis::bench {

namespace {

constexpr float chainSpacing = 40;

struct PieceClass {
    const char* name;
    // Where the "end" tag sits in the piece's frame; "start" is at its origin.
    float endY;
    float endZ;
};

constexpr PieceClass roadStraight{"road_straight", 0, 8};
constexpr PieceClass roadRamp{"road_ramp", 4, 16};

LevelMatrix levelMatrix(const math::Matrix& m) {
    LevelMatrix matrix;
    std::copy(std::begin(m.values), std::end(m.values), matrix.begin());
    return matrix;
}

// Class name + a serial of at least three digits, counted per class.
class Names {
public:
    std::string next(const std::string& clazz) {
        char serial[16];
        std::snprintf(serial, sizeof serial, "%03i", serials_[clazz]++);
        return clazz + serial;
    }

private:
    std::map<std::string, int> serials_;
};

} // namespace

GeneratedLevel::GeneratedLevel(int staticCount, int piecesPerChain) {
    Names names;
    math::Matrix piece;
    for (int i = 0; i < staticCount; ++i) {
        // With 100 pieces per chain, piece 205 is place 5 of chain 2. Places 4, 9, 14 and so on
        // are ramps. piecesPerChain must not be zero.
        const int chain = i / piecesPerChain;
        const int place = i % piecesPerChain;
        const PieceClass& clazz = place % 5 == 4 ? roadRamp : roadStraight;
        const std::string name = names.next(clazz.name);
        if (place == 0) {
            // Rotation comes first, so a chain turns about its own start before it is shifted
            // along x.
            piece = math::matrixRotationY(0.05f * static_cast<float>(chain)) *
                    math::matrixTranslation(static_cast<float>(chain) * chainSpacing, 0, 0);
        } else {
            // The new piece is not stored yet, so back() is still the one before it in the chain.
            links_.push_back({statics_.back().name, name});
        }
        statics_.push_back({name, clazz.name, levelMatrix(piece)});

        // Placed in the piece's own frame, halfway to its end tag: a ramp's cone sits at y 2.15
        // and z 8.
        const math::Matrix onRoad =
            math::matrixRotationY(0.3f * static_cast<float>(i % 7)) *
            math::matrixTranslation(-1.5f, 0.15f + clazz.endY / 2, clazz.endZ / 2) * piece;
        things_.push_back({names.next("cone"), "cone", statics_.back().name, levelMatrix(onRoad)});

        // Multiplying on the left applies the step in the piece's own frame, so the heading
        // carries on. In chain 0, four straights and a ramp put piece 5 at y 4, z 4 * 8 + 16 = 48.
        piece = math::matrixTranslation(0, clazz.endY, clazz.endZ) * piece;
    }
}

void GeneratedLevel::write(const std::string& path) const {
    constexpr LevelFlips noFlips{1, 1, 1};
    LevelWriter writer;
    writer.open(path);
    writer.beginStatics();
    for (const Static& s : statics_) {
        writer.writeStatic(s.name, s.clazz, s.matrix, false);
    }
    writer.endTable();
    writer.beginThings();
    for (const Thing& t : things_) {
        writer.writeThing(t.name, t.clazz, t.staticName, t.matrix);
    }
    writer.endTable();
    writer.beginLinks();
    for (const Link& l : links_) {
        writer.writeLink(l.e1name, l.e2name, "end", "start", noFlips, noFlips);
    }
    writer.endTable();
    writer.close();
}

} // namespace trelis::bench
