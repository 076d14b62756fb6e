/*
 * Goes through the links in file order and either makes each one or drops it. A link must name two
 * statics of the level, which must differ, must have the named tags, and must not have those tags
 * taken by a link made before. The first of these tests to fail ends the work on that link. Only a
 * made link takes its tags, so a dropped one never blocks a later one.
 */
#include "editor/checks/CheckSteps.h"

#include <unordered_map>

namespace trelis {

namespace {

std::string describe(const LinkRecord& link) {
    return "link from " + quoted(link.e1name) + " tag " + quoted(link.tag1name) + " to " +
           quoted(link.e2name) + " tag " + quoted(link.tag2name);
}

// Whether the static has the tag; one without a known class is reported as such and has none
// to check.
bool reportTag(const LevelIndex::Static& side, const std::string& tag, const LinkRecord& link,
               Problems& problems) {
    // Returning false still drops the link, but without a problem of its own, since checkClasses
    // reports the static.
    if (!side.staticClass) {
        return false;
    }
    if (side.staticClass->tags().count(tag)) {
        return true;
    }
    problems.push_back({ProblemKind::linkMissingTag,
                        Severity::error,
                        {link.e1name, link.e2name},
                        {link.tag1name, link.tag2name},
                        "the " + describe(link) + " names tag " + quoted(tag) + ", which class " +
                            quoted(side.staticClass->name()) + " of " + quoted(side.record->name) +
                            " does not have"});
    return false;
}

} // namespace

std::vector<const LinkRecord*> checkLinks(const LevelIndex& level, Problems& problems) {
    std::vector<const LinkRecord*> made;
    // Each slot ("static\0tag") with the link that holds it.
    std::unordered_map<std::string, const LinkRecord*> holders;
    for (const LinkRecord& link : level.records().links) {
        const LevelIndex::Static* const first = level.findStatic(link.e1name);
        const LevelIndex::Static* const second = level.findStatic(link.e2name);
        if (!first || !second) {
            // When both statics are missing the message names the first one only; the problem's
            // records still list both.
            const std::string& missing = first ? link.e2name : link.e1name;
            problems.push_back({ProblemKind::linkMissingStatic,
                                Severity::error,
                                {link.e1name, link.e2name},
                                {link.tag1name, link.tag2name},
                                "the " + describe(link) + " names " + quoted(missing) +
                                    ", which is not a static of the level"});
            continue;
        }
        // Equal names lead to the same index entry, so comparing pointers is enough. Done before
        // the tags are looked at, so such a link gives one problem only.
        if (first == second) {
            problems.push_back({ProblemKind::selfLink,
                                Severity::error,
                                {link.e1name},
                                {link.tag1name},
                                "the " + describe(link) + " joins a static to itself"});
            continue;
        }
        // Both sides are reported before giving up on the link.
        const bool firstTag = reportTag(*first, link.tag1name, link, problems);
        const bool secondTag = reportTag(*second, link.tag2name, link, problems);
        if (!firstTag || !secondTag) {
            continue;
        }
        // The zero byte keeps the two names apart: without it static "ab" with tag "c" and static
        // "a" with tag "bc" would share the slot "abc".
        const std::string slot1 = link.e1name + '\0' + link.tag1name;
        const std::string slot2 = link.e2name + '\0' + link.tag2name;
        // The first slot is tried first, so when both are taken only its holder is named. With a.t
        // to b.t and c.t to d.t made, a link from a.t to d.t is reported for tag t of a, held by
        // the link to b.
        auto holder = holders.find(slot1);
        const bool firstHeld = holder != holders.end();
        if (!firstHeld) {
            holder = holders.find(slot2);
        }
        if (holder != holders.end()) {
            const std::string& name = firstHeld ? link.e1name : link.e2name;
            const std::string& tag = firstHeld ? link.tag1name : link.tag2name;
            problems.push_back({ProblemKind::tagLinkedTwice,
                                Severity::error,
                                {link.e1name, link.e2name},
                                {link.tag1name, link.tag2name},
                                "tag " + quoted(tag) + " of " + quoted(name) +
                                    " is linked twice; the editor keeps the " +
                                    describe(*holder->second) + " and drops the " +
                                    describe(link)});
            continue;
        }
        // Both ends lead back to the link, so a later clash is found from either side. The
        // pointers refer to the level's own link records and are valid only as long as those are.
        holders.emplace(slot1, &link);
        holders.emplace(slot2, &link);
        made.push_back(&link);
    }
    return made;
}

} // namespace trelis
