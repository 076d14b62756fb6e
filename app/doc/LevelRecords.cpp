/*
 * Stores each incoming record in a vector of its kind and notes that kind in order_, from which
 * replay merges the three vectors back into the original sequence.
 */
#include "app/doc/LevelRecords.h"

namespace tamblo {

void LevelRecords::addStatic(const std::string& name, const std::string& clazz,
                             const trelis::LevelMatrix& matrix, bool flipCull) {
    statics_.push_back({name, clazz, matrix, flipCull});
    // Both pushes belong together: replay takes one record for each kind in order_, so a kind must
    // occur there as often as its vector has records.
    order_.push_back(Kind::Static);
}

void LevelRecords::addStaticLink(const std::string& e1name, const std::string& e2name,
                                 const std::string& tag1name, const std::string& tag2name,
                                 const trelis::LevelFlips& flips1,
                                 const trelis::LevelFlips& flips2) {
    links_.push_back({e1name, e2name, tag1name, tag2name, flips1, flips2});
    order_.push_back(Kind::Link);
}

void LevelRecords::addThing(const std::string& name, const std::string& clazz,
                            const std::string& staticName, const trelis::LevelMatrix& matrix) {
    things_.push_back({name, clazz, staticName, matrix});
    order_.push_back(Kind::Thing);
}

void LevelRecords::replay(trelis::LevelReadListener& listener) const {
    // One cursor for each kind: the order Static, Thing, Static reads statics_[0], things_[0] and
    // statics_[1]. The cursors are local, so a second replay starts from the first record again.
    std::size_t nextStatic = 0, nextLink = 0, nextThing = 0;
    for (const Kind kind : order_) {
        switch (kind) {
        case Kind::Static: {
            const Static& s = statics_[nextStatic++];
            listener.addStatic(s.name, s.clazz, s.matrix, s.flipCull);
            break;
        }
        case Kind::Link: {
            const Link& l = links_[nextLink++];
            listener.addStaticLink(l.e1name, l.e2name, l.tag1name, l.tag2name, l.flips1, l.flips2);
            break;
        }
        case Kind::Thing: {
            const Thing& t = things_[nextThing++];
            listener.addThing(t.name, t.clazz, t.staticName, t.matrix);
            break;
        }
        }
    }
}

} // namespace tamblo
