/*
 * Resolves each record at construction into maps by name, which the check steps then query. The
 * entries point at the records themselves, so the level's records must outlive the index and their
 * vectors must not grow or move meanwhile.
 */
#include "editor/checks/LevelIndex.h"

#include <algorithm>
#include <cmath>

namespace trelis {

LevelIndex::LevelIndex(const LevelRecords& records, const GameDefinitions& definitions)
    : records_(records) {
    statics_.reserve(records.statics.size());
    for (const StaticRecord& record : records.statics) {
        // try_emplace leaves an existing entry alone: of two statics named "a" the first stays,
        // and the second can be reached only through records().
        statics_.try_emplace(record.name, Static{&record, definitions.findStaticClass(record.clazz),
                                                 usableMatrix(record.matrix)});
    }
    things_.reserve(records.things.size());
    for (const ThingRecord& record : records.things) {
        things_.try_emplace(record.name, Thing{&record, definitions.findThingClass(record.clazz),
                                               usableMatrix(record.matrix)});
    }
}

const LevelIndex::Static* LevelIndex::findStatic(const std::string& name) const {
    const auto found = statics_.find(name);
    return found == statics_.end() ? nullptr : &found->second;
}

const LevelIndex::Thing* LevelIndex::findThing(const std::string& name) const {
    const auto found = things_.find(name);
    return found == things_.end() ? nullptr : &found->second;
}

bool LevelIndex::kept(const StaticRecord& record) const {
    const Static* const first = findStatic(record.name);
    // Compares addresses, not contents, so the record must be a reference into the vectors the
    // index was built from; a copy is never kept.
    return first && first->record == &record;
}

bool LevelIndex::kept(const ThingRecord& record) const {
    const Thing* const first = findThing(record.name);
    return first && first->record == &record;
}

std::optional<math::Matrix> LevelIndex::usableMatrix(const LevelMatrix& stored) {
    if (!std::all_of(stored.begin(), stored.end(), [](float v) { return std::isfinite(v); })) {
        return std::nullopt;
    }
    math::Matrix matrix;
    std::copy(stored.begin(), stored.end(), matrix.values);
    // The inverse is only a test here and is thrown away; the caller gets the stored values.
    if (!math::matrixInverse(matrix)) {
        return std::nullopt;
    }
    return matrix;
}

} // namespace trelis
