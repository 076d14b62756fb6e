#pragma once

#include "game/level/LevelReadListener.h"

#include <string>
#include <vector>

namespace tamblo {

// The records of a level file, kept so a file can be read completely before
// the open level is given up, then handed on in the order they came.
class LevelRecords final : public trelis::LevelReadListener {
public:
    void addStatic(const std::string& name, const std::string& clazz,
                   const trelis::LevelMatrix& matrix, bool flipCull) override;
    void addStaticLink(const std::string& e1name, const std::string& e2name,
                       const std::string& tag1name, const std::string& tag2name,
                       const trelis::LevelFlips& flips1, const trelis::LevelFlips& flips2) override;
    void addThing(const std::string& name, const std::string& clazz, const std::string& staticName,
                  const trelis::LevelMatrix& matrix) override;

    void replay(trelis::LevelReadListener& listener) const;

private:
    struct Static {
        std::string name, clazz;
        trelis::LevelMatrix matrix;
        bool flipCull;
    };
    struct Link {
        std::string e1name, e2name, tag1name, tag2name;
        trelis::LevelFlips flips1, flips2;
    };
    struct Thing {
        std::string name, clazz, staticName;
        trelis::LevelMatrix matrix;
    };
    enum class Kind { Static, Link, Thing };

    std::vector<Kind> order_;
    std::vector<Static> statics_;
    std::vector<Link> links_;
    std::vector<Thing> things_;
};

} // namespace tamblo
