/*
 * Reports what can be told from a record, its class and the static it names, before any link is
 * looked at. The functions walk the record vectors, not the index's unordered maps, which keeps
 * the problems in file order, statics before things. The index supplies what each name resolved
 * to.
 */
#include "editor/checks/CheckSteps.h"

#include <cmath>
#include <map>

namespace trelis {

namespace {

template <class Record>
void reportRepeats(const std::vector<Record>& records, const char* what, Problems& problems) {
    std::map<std::string, int> uses;
    // Counts in a pass of its own, because the message at the first use of a name already gives
    // the total.
    for (const Record& record : records) {
        ++uses[record.name];
    }
    for (const Record& record : records) {
        const auto found = uses.find(record.name);
        if (found == uses.end() || found->second < 2) {
            continue;
        }
        problems.push_back({ProblemKind::duplicateName,
                            Severity::error,
                            {record.name},
                            {},
                            std::to_string(found->second) + " " + what + " are named " +
                                quoted(record.name) + "; the editor keeps the first"});
        // Forgetting the name makes this its only report. For the names a, b, a the counts are 2
        // and 1: the first a is reported and erased, b is passed over, and the last a is no longer
        // found.
        uses.erase(found);
    }
}

void reportMatrix(const LevelMatrix& stored, const char* what, const std::string& name,
                  Problems& problems) {
    // The same test fills the world matrix in LevelIndex, so for a kept record this reports
    // exactly those that the placement and joint checks have to pass over.
    if (LevelIndex::usableMatrix(stored)) {
        return;
    }
    // usableMatrix does not tell why it refused, so the elements are looked at again. One value
    // that is not finite decides the message; only an all-finite matrix is called not invertible.
    bool finite = true;
    for (const float value : stored) {
        finite = finite && std::isfinite(value);
    }
    problems.push_back(
        {ProblemKind::badMatrix,
         Severity::error,
         {name},
         {},
         std::string(what) + " " + quoted(name) + " has a matrix " +
             (finite ? "that cannot be inverted" : "with a value that is not finite")});
}

} // namespace

// Statics and things are counted apart, so a static and a thing may share a name.
void checkDuplicateNames(const LevelIndex& level, Problems& problems) {
    reportRepeats(level.records().statics, "statics", problems);
    reportRepeats(level.records().things, "things", problems);
}

void checkMatrices(const LevelIndex& level, Problems& problems) {
    for (const StaticRecord& record : level.records().statics) {
        reportMatrix(record.matrix, "static", record.name, problems);
    }
    for (const ThingRecord& record : level.records().things) {
        reportMatrix(record.matrix, "thing", record.name, problems);
    }
}

void checkClasses(const LevelIndex& level, Problems& problems) {
    for (const StaticRecord& record : level.records().statics) {
        // kept() comes first for two reasons: it proves that findStatic returns an entry, and it
        // stops a repeated record from being judged by the class of the first record of its name.
        if (level.kept(record) && !level.findStatic(record.name)->staticClass) {
            problems.push_back({ProblemKind::unknownClass,
                                Severity::error,
                                {record.name},
                                {},
                                "static " + quoted(record.name) + " has the unknown class " +
                                    quoted(record.clazz)});
        }
    }
    for (const ThingRecord& record : level.records().things) {
        if (level.kept(record) && !level.findThing(record.name)->thingClass) {
            problems.push_back({ProblemKind::unknownClass,
                                Severity::error,
                                {record.name},
                                {},
                                "thing " + quoted(record.name) + " has the unknown class " +
                                    quoted(record.clazz)});
        }
    }
}

void checkThingStatics(const LevelIndex& level, Problems& problems) {
    for (const ThingRecord& record : level.records().things) {
        // A static with an unknown class or an unusable matrix still counts as present here; other
        // steps report those.
        if (level.kept(record) && !level.findStatic(record.staticName)) {
            // The static's name is listed although no such record exists, so a reader of the
            // problem need not take it from the message.
            problems.push_back({ProblemKind::missingStatic,
                                Severity::error,
                                {record.name, record.staticName},
                                {},
                                "thing " + quoted(record.name) + " stands on " +
                                    quoted(record.staticName) +
                                    ", which is not a static of the level"});
        }
    }
}

} // namespace trelis
