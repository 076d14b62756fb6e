#include "editor/world/LevelLoader.h"

#include "editor/world/Level.h"
#include "editor/world/LevelChanges.h"
#include "editor/world/LinkGroups.h"
#include "editor/world/NameCounters.h"
#include "engine/console/EBaseError.h"
#include "engine/console/StandardChannels.h"
#include "game/defs/GameDefinitions.h"
#include "game/entities/StaticEntity.h"
#include "game/entities/TagSlot.h"
#include "game/entities/ThingEntity.h"

#include <cmath>
#include <optional>
#include <utility>

namespace trelis {

namespace {

std::string quoted(const std::string& name) {
    return "'" + name + "'";
}

// Whether a placement derived through links is the stored one up to the rounding of a save
// and the float error a ring of links gathers on its way round.
bool agrees(const math::Matrix& derived, const LevelMatrix& stored) {
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const float d = derived.values[i];
        if (!(std::fabs(d - stored[i]) <= 1e-4f + 1e-5f * std::fabs(stored[i])))
            return false;
    }
    return true;
}

} // namespace

LevelLoader::LevelLoader(LevelChanges& changes, NameCounters& nameCounters)
    : changes_(changes), nameCounters_(nameCounters) {}

std::vector<std::string> LevelLoader::load(const LevelRecords& records) {
    problems_.clear();
    made_.clear();
    made_.reserve(records.statics.size());
    for (const StaticRecord& record : records.statics)
        addStatic(record);
    addStaticLinks(records.links);
    keepAgreeingPlacements();
    for (const ThingRecord& record : records.things)
        addThing(record);
    return std::move(problems_);
}

std::string LevelLoader::summary(const std::string& fileName,
                                 const std::vector<std::string>& problems) {
    constexpr std::size_t listed = 8;
    if (problems.empty())
        return {};
    std::string text = std::to_string(problems.size()) +
                       (problems.size() == 1 ? " record" : " records") + " of " + fileName +
                       " could not be built, or only in part. What could not be built is kept as "
                       "it was read and saved back unchanged.\n";
    for (std::size_t i = 0; i < problems.size() && i < listed; ++i)
        text += "\n" + problems[i];
    if (problems.size() > listed)
        text += "\n... and " + std::to_string(problems.size() - listed) +
                " more (listed in the console)";
    return text;
}

void LevelLoader::report(const std::string& what, const std::string& name, const std::string& why) {
    problems_.push_back(what + " " + quoted(name) + ": " + why);
    warningChannel().write("level: not built: " + problems_.back());
}

void LevelLoader::reportDrawing(const std::string& what, const std::string& name,
                                const std::vector<std::string>& failures) {
    for (const std::string& failure : failures) {
        problems_.push_back(what + " " + quoted(name) + ": drawn without a part: " + failure);
        warningChannel().write("level: " + problems_.back());
    }
}

void LevelLoader::keepAgreeingPlacements() {
    for (const auto& [record, placed] : made_) {
        // Aligned but not updated yet: a static's local is its world.
        if (placed->flipCull() != record->flipCull || !agrees(placed->local(), record->matrix))
            continue;
        const math::Matrix stored = matrixOf(record->matrix);
        if (placed->local() != stored)
            changes_.restorePlacement(*placed, stored, placed->dwCull());
    }
    // One update of each static the links or the stored placements moved.
    changes_.level().statics().update();
}

void LevelLoader::addStatic(const StaticRecord& record) {
    nameCounters_.noteName(record.name, record.clazz);
    std::string problem;
    try {
        if (StaticEntity* const made = changes_.addStatic(
                record.name, record.clazz, matrixOf(record.matrix), record.flipCull)) {
            made_.emplace_back(&record, made);
            reportDrawing("static", record.name, made->drawingFailures());
            return;
        }
        problem = staticProblem(record);
    } catch (const EBaseError& error) {
        problem = error.what();
    }
    report("static", record.name, problem);
    changes_.level().unbuilt().statics.push_back(record);
}

std::string LevelLoader::staticProblem(const StaticRecord& record) const {
    if (!changes_.definitions().findStaticClass(record.clazz))
        return "no static class " + quoted(record.clazz);
    if (changes_.findStatic(record.name))
        return "the name is taken";
    return "it cannot be made";
}

std::string LevelLoader::linkProblem(const LinkRecord& record) const {
    for (const auto& [staticName, tagName] : {std::pair{&record.e1name, &record.tag1name},
                                              std::pair{&record.e2name, &record.tag2name}}) {
        if (!changes_.findStatic(*staticName))
            return "no static " + quoted(*staticName);
        const TagSlot* const slot = changes_.findTag(*staticName, *tagName);
        if (!slot)
            return "no tag " + quoted(*tagName) + " on " + quoted(*staticName);
        if (slot->peer)
            return "tag " + quoted(*tagName) + " of " + quoted(*staticName) + " is linked already";
    }
    if (record.e1name == record.e2name)
        return "it links a static to itself";
    if (!math::matrixInverse(changes_.findTag(record.e2name, record.tag2name)->tag->matrix))
        return "the matrix of tag " + quoted(record.tag2name) + " of " + quoted(record.e2name) +
               " cannot be inverted";
    return {};
}

void LevelLoader::addStaticLinks(const std::vector<LinkRecord>& records) {
    // Linking link by link, each link a propagation pass from both its statics, re-aligns the
    // whole group built so far every time: quadratic in a chain's length. The links are joined
    // as they are instead, and each linked group is then aligned in one pass from its anchor,
    // the static linking link by link leaves in place: the first static of a group's first link,
    // and where a link joins two groups, the anchor of its first static's group.
    LinkGroups groups;
    // A chain of n statics has n - 1 links.
    groups.reserve(records.size() + records.size() / 8);
    std::int32_t joined = 0;
    for (const LinkRecord& record : records) {
        if (changes_.connect(record)) {
            ++joined;
            groups.join(record.e1name, record.e2name);
            continue;
        }
        report("link of " + quoted(record.e1name) + " to", record.e2name, linkProblem(record));
        changes_.level().unbuilt().links.push_back(record);
    }
    const std::vector<std::string> anchors = groups.anchors();
    // The link counter still counts one pass per link made, as linking link by link does.
    changes_.countPasses(joined - static_cast<std::int32_t>(anchors.size()));
    for (const std::string& anchor : anchors) {
        changes_.countPasses(1);
        static_cast<void>(changes_.alignFrom(anchor));
    }
}

void LevelLoader::addThing(const ThingRecord& record) {
    nameCounters_.noteName(record.name, record.clazz);
    const StaticEntity* const base = changes_.findStatic(record.staticName);
    const std::optional<math::Matrix> fromBase =
        base ? math::matrixInverse(base->local()) : std::nullopt;
    std::string problem;
    try {
        if (fromBase) {
            if (const ThingEntity* const made =
                    changes_.addThing(record.name, record.clazz, record.staticName,
                                      matrixOf(record.matrix) * *fromBase)) {
                reportDrawing("thing", record.name, made->drawingFailures());
                return;
            }
        }
        problem = thingProblem(record, base);
    } catch (const EBaseError& error) {
        problem = error.what();
    }
    report("thing", record.name, problem);
    changes_.level().unbuilt().things.push_back(record);
}

std::string LevelLoader::thingProblem(const ThingRecord& record, const StaticEntity* base) const {
    if (!changes_.definitions().findThingClass(record.clazz))
        return "no thing class " + quoted(record.clazz);
    if (changes_.findThing(record.name))
        return "the name is taken";
    if (!base)
        return "no static " + quoted(record.staticName);
    if (!math::matrixInverse(base->local()))
        return "the matrix of static " + quoted(record.staticName) + " cannot be inverted";
    return "it cannot be made";
}

} // namespace trelis
