#pragma once

#include "game/level/LevelValues.h"

#include <string>
#include <vector>

namespace trelis::bench {

// A level laid out as the editor would build it from the bundled classes: chains of 100 road
// pieces (straights with a ramp every fifth piece), each piece linked at its "end" tag to the
// next one's "start", each chain on its own heading; one thing resting on every piece, crates
// and lamp posts in turn. Names are class name + serial, as the editor gives them.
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

    explicit GeneratedLevel(int staticCount);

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
