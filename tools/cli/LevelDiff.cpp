/*
 * Works out what turns one level into another. Statics and things go through the same template,
 * diffRecords, which pairs records by name and leaves it to two callbacks to compare a pair and to
 * describe an added record. Links have no name of their own, so they are reduced to ordered pairs
 * of sides and compared as sets. All three passes append to one list, so the order of the passes
 * is the order of the output. The records are only read, and must stay in place while the pointers
 * to them are in use.
 */
#include "tools/cli/LevelDiff.h"

#include "resource/ResourceLog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <tuple>

namespace tamblo::cli {

namespace {

using trelis::LevelMatrix;

using trelis::quoted;

// Equal to the six significant digits a saved file keeps: apart by less than half a unit of
// the sixth digit (with room for values that round to zero).
bool sameNumber(float a, float b) {
    const double largest = std::max(std::fabs(double(a)), std::fabs(double(b)));
    // The tolerance grows with the larger value. For 100 it is about 0.0005, so 100.0004 is equal
    // and 100.001 is not; near zero the fixed 1e-6 decides, so 0 and 0.0000005 are equal. A NaN
    // fails the comparison, even against another NaN.
    return std::fabs(double(a) - double(b)) <= 5e-6 * largest + 1e-6;
}

// Compares whole rows of four, stored one after another: row 3 with one row covers elements 12 to
// 15, row 0 with three rows covers 0 to 11.
bool sameElements(const LevelMatrix& a, const LevelMatrix& b, int row, int rows) {
    for (int i = row * 4; i < (row + rows) * 4; ++i) {
        if (!sameNumber(a[static_cast<std::size_t>(i)], b[static_cast<std::size_t>(i)])) {
            return false;
        }
    }
    return true;
}

std::string position(const LevelMatrix& m) {
    char text[96];
    // %g prints six significant digits, matching the precision of the comparison. A float takes at
    // most 12 characters this way, as in -1.23457e+38, so three with commas fit well within the
    // buffer.
    std::snprintf(text, sizeof text, "%g,%g,%g", double(m[12]), double(m[13]), double(m[14]));
    return text;
}

// Position shows old and new values, while the three axis rows give just the word "rotation". A
// change of scale alters those rows too and is reported under the same word.
void comparePlacement(const LevelMatrix& a, const LevelMatrix& b,
                      std::vector<std::string>& details) {
    if (!sameElements(a, b, 3, 1)) {
        details.push_back("position " + position(a) + " -> " + position(b));
    }
    if (!sameElements(a, b, 0, 3)) {
        details.push_back("rotation");
    }
}

void compareText(const char* what, const std::string& a, const std::string& b,
                 std::vector<std::string>& details) {
    if (a != b) {
        details.push_back(std::string(what) + " " + quoted(a) + " -> " + quoted(b));
    }
}

// The first record of each name.
template <class Record>
std::map<std::string, const Record*> byName(const std::vector<Record>& all) {
    std::map<std::string, const Record*> named;
    for (const Record& record : all) {
        // emplace does nothing when the name is already there, which is what keeps the first
        // record. The pointers refer into the caller's vector.
        named.emplace(record.name, &record);
    }
    return named;
}

// Walks the names of both maps in order, reporting the added, the removed, and the changed
// ones that compare finds differences in.
template <class Record, class Compare, class Added>
void diffRecords(const char* kind, const std::vector<Record>& a, const std::vector<Record>& b,
                 const Compare& compare, const Added& added, std::vector<LevelChange>& changes) {
    const auto before = byName(a);
    const auto after = byName(b);
    // The set merges the names of both levels and sorts them. With a and b before, and b and c
    // after, a is removed, b is compared and c is added.
    std::set<std::string> names;
    for (const auto& [name, record] : before) {
        names.insert(name);
    }
    for (const auto& [name, record] : after) {
        names.insert(name);
    }
    for (const std::string& name : names) {
        const auto old = before.find(name);
        const auto now = after.find(name);
        // Each name comes from at least one of the maps, so one missing from after must be in
        // before.
        if (now == after.end()) {
            changes.push_back({LevelChange::Action::removed, kind, name, {}});
        } else if (old == before.end()) {
            changes.push_back({LevelChange::Action::added, kind, name, {added(*now->second)}});
        } else {
            std::vector<std::string> details;
            compare(*old->second, *now->second, details);
            // A pair without differences leaves no entry, which is why equal levels give an empty
            // list.
            if (!details.empty()) {
                changes.push_back({LevelChange::Action::changed, kind, name, details});
            }
        }
    }
}

// One side of a link: static, tag, and the flips as the loader takes them (signs).
using LinkSide = std::tuple<std::string, std::string, std::array<int, 3>>;

LinkSide sideOf(const std::string& name, const std::string& tag, const trelis::LevelFlips& flips) {
    // Only the sign counts, and zero falls on the negative side: flips 1, -0.5, 0 become 1, -1,
    // -1. Two files that differ only in the size of a flip therefore hold the same link.
    return {name, tag, {flips[0] > 0 ? 1 : -1, flips[1] > 0 ? 1 : -1, flips[2] > 0 ? 1 : -1}};
}

std::set<std::pair<LinkSide, LinkSide>> linksOf(const trelis::LevelRecords& level) {
    std::set<std::pair<LinkSide, LinkSide>> links;
    for (const trelis::LinkRecord& link : level.links) {
        LinkSide first = sideOf(link.e1name, link.tag1name, link.flips1);
        LinkSide second = sideOf(link.e2name, link.tag2name, link.flips2);
        // Putting the smaller side first makes the direction irrelevant: A to B and B to A both
        // become the pair A, B. Sides are ordered by static name, then tag, then flips. The set
        // also drops a link that is written twice.
        if (second < first) {
            std::swap(first, second);
        }
        links.emplace(first, second);
    }
    return links;
}

std::string sideText(const LinkSide& side) {
    std::string text = quoted(std::get<0>(side)) + " tag " + quoted(std::get<1>(side));
    const auto& flips = std::get<2>(side);
    // Flips are written only when at least one is negative, which keeps the usual link short.
    if (flips != std::array<int, 3>{1, 1, 1}) {
        text += " flips " + std::to_string(flips[0]) + "," + std::to_string(flips[1]) + "," +
                std::to_string(flips[2]);
    }
    return text;
}

} // namespace

std::vector<LevelChange> diffLevels(const trelis::LevelRecords& a, const trelis::LevelRecords& b) {
    std::vector<LevelChange> changes;
    // The order of the checks in the callback is the order of the details: class, position,
    // rotation, flipCull.
    diffRecords(
        "static", a.statics, b.statics,
        [](const trelis::StaticRecord& old, const trelis::StaticRecord& now,
           std::vector<std::string>& details) {
            compareText("class", old.clazz, now.clazz, details);
            comparePlacement(old.matrix, now.matrix, details);
            if (old.flipCull != now.flipCull) {
                details.push_back(std::string("flipCull ") + (old.flipCull ? "1" : "0") + " -> " +
                                  (now.flipCull ? "1" : "0"));
            }
        },
        [](const trelis::StaticRecord& now) { return "class " + quoted(now.clazz); }, changes);
    diffRecords(
        "thing", a.things, b.things,
        [](const trelis::ThingRecord& old, const trelis::ThingRecord& now,
           std::vector<std::string>& details) {
            compareText("class", old.clazz, now.clazz, details);
            compareText("static", old.staticName, now.staticName, details);
            comparePlacement(old.matrix, now.matrix, details);
        },
        [](const trelis::ThingRecord& now) {
            return "class " + quoted(now.clazz) + " on " + quoted(now.staticName);
        },
        changes);
    const auto before = linksOf(a);
    const auto after = linksOf(b);
    // Walking the union in set order mixes added and removed links, sorted by their sides.
    std::set<std::pair<LinkSide, LinkSide>> all(before);
    all.insert(after.begin(), after.end());
    for (const auto& link : all) {
        const bool was = before.count(link) > 0;
        const bool is = after.count(link) > 0;
        // A link in both levels has was and is both true and is skipped. Changed flips make a
        // different pair, so such a link appears once as removed and once as added.
        if (was != is) {
            changes.push_back({is ? LevelChange::Action::added : LevelChange::Action::removed,
                               "link",
                               sideText(link.first) + " to " + sideText(link.second),
                               {}});
        }
    }
    return changes;
}

const char* actionName(LevelChange::Action action) {
    switch (action) {
    case LevelChange::Action::added:
        return "added";
    case LevelChange::Action::removed:
        return "removed";
    case LevelChange::Action::changed:
        return "changed";
    }
    // Reached only for a value outside the three enumerators.
    return "changed";
}

} // namespace tamblo::cli
