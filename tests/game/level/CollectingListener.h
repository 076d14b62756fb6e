/*
 * Stores the calls a level source makes on its listener, so that a test can compare them
 * afterwards with what it expected. An add call copies its arguments into a record of the matching
 * kind and appends a letter to one shared string. The vectors keep the sequence within a kind, and
 * the string keeps the sequence across kinds.
 */
#pragma once

#include "game/level/LevelReadListener.h"

#include <string>
#include <vector>

namespace trelis {

struct StaticSeen {
    std::string name, clazz;
    LevelMatrix matrix;
    bool flipCull;
    // Floats in the matrix compare by value: 0 equals -0, and a record holding NaN is unequal even
    // to its own copy.
    bool operator==(const StaticSeen&) const = default;
};

struct LinkSeen {
    std::string e1name, e2name, tag1name, tag2name;
    LevelFlips flips1, flips2;
    bool operator==(const LinkSeen&) const = default;
};

struct ThingSeen {
    std::string name, clazz, staticName;
    LevelMatrix matrix;
    bool operator==(const ThingSeen&) const = default;
};

// Keeps every record it receives and the order of their kinds.
class CollectingListener : public LevelReadListener {
public:
    void addStatic(const std::string& name, const std::string& clazz, const LevelMatrix& matrix,
                   bool flipCull) override {
        statics.push_back({name, clazz, matrix, flipCull});
        order += 's';
    }
    void addStaticLink(const std::string& e1name, const std::string& e2name,
                       const std::string& tag1name, const std::string& tag2name,
                       const LevelFlips& flips1, const LevelFlips& flips2) override {
        links.push_back({e1name, e2name, tag1name, tag2name, flips1, flips2});
        order += 'l';
    }
    void addThing(const std::string& name, const std::string& clazz, const std::string& staticName,
                  const LevelMatrix& matrix) override {
        things.push_back({name, clazz, staticName, matrix});
        order += 't';
    }

    std::vector<StaticSeen> statics;
    std::vector<LinkSeen> links;
    std::vector<ThingSeen> things;
    // Two statics, then a thing, then a link leave "sstl".
    std::string order;
};

inline constexpr LevelMatrix identityMatrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

} // namespace trelis
