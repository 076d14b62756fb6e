#pragma once

#include "game/level/LevelValues.h"

#include <string>
#include <vector>

namespace trelis::bench {

// A level laid out as the editor would build it from the bundled classes: chains of road
// pieces (straights with a ramp every fifth piece), each piece linked at its "end" tag to the
// next one's "start", each chain on its own heading, side by side along x; a cone resting on
// every piece. The stored matrices follow the links exactly. Names are class name + serial,
// as the editor gives them.
class GeneratedLevel {
public:
    struct Static {
        std::string name;
        std::string clazz;
        LevelMatrix matrix;
    };
    struct Thing {
        std::string name;
        std::string clazz;
        std::string staticName;
        LevelMatrix matrix;
    };
    struct Link {
        std::string e1name;
        std::string e2name;
    };

    // staticCount pieces in chains of piecesPerChain (the last one shorter when it does not
    // divide).
    explicit GeneratedLevel(int staticCount, int piecesPerChain = 100);

    // Saves the level to path with LevelWriter; throws ELevelWriteError when it cannot.
    void write(const std::string& path) const;

    const std::vector<Static>& statics() const { return statics_; }
    const std::vector<Thing>& things() const { return things_; }
    const std::vector<Link>& links() const { return links_; }

private:
    std::vector<Static> statics_;
    std::vector<Thing> things_;
    std::vector<Link> links_;
};

} // namespace trelis::bench
