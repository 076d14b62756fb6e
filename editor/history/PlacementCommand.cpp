/*
 * Holds a move as pairs of placements and puts either side back directly. The constructor fills
 * the before side, recordAfter the after side, and undo and redo share restore, which differs only
 * in the member it reads. Pointers to the statics are kept beside the names as a cache; the
 * level's count of lost statics tells when they may be stale, and the names are then looked up
 * again. moved_ and statics_ must keep the same length and order.
 */
#include "editor/history/PlacementCommand.h"

#include "editor/history/StateCommand.h"

#include "editor/world/Level.h"
#include "editor/world/LevelChanges.h"
#include "game/entities/StaticEntity.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace trelis {

PlacementCommand::PlacementCommand(std::string text, std::int64_t mergeKey,
                                   const LevelChanges& changes,
                                   const std::vector<StaticEntity*>& statics)
    : text_(std::move(text)), mergeKey_(mergeKey), statics_(statics),
      foundAt_(changes.level().lostStatics()) {
    moved_.reserve(statics.size());
    for (const StaticEntity* s : statics) {
        // Both sides start out equal, so the step changes nothing until recordAfter has run.
        const Placement now = placementOf(*s);
        moved_.push_back({s->name(), now, now});
    }
}

PlacementCommand::Placement PlacementCommand::placementOf(const StaticEntity& s) {
    return {s.local(), s.dwCull()};
}

void PlacementCommand::recordAfter() {
    // Goes through the cached pointers without checking them, so it must be called right after the
    // move, before any of these statics can leave the level.
    for (std::size_t i = 0; i < moved_.size(); ++i)
        moved_[i].after = placementOf(*statics_[i]);
}

void PlacementCommand::resolve(const LevelChanges& changes) {
    const std::uint64_t lost = changes.level().lostStatics();
    if (foundAt_ == lost)
        return;
    for (std::size_t i = 0; i < moved_.size(); ++i)
        statics_[i] = changes.findStatic(moved_[i].name);
    foundAt_ = lost;
}

void PlacementCommand::restore(LevelChanges& changes, Placement Moved::*which) {
    resolve(changes);
    // The statics lie anywhere in memory: each is asked for some statics before its turn.
    constexpr std::size_t ahead = 8;
    for (std::size_t i = 0; i < moved_.size(); ++i) {
        if (i + ahead < statics_.size() && statics_[i + ahead])
            statics_[i + ahead]->prefetch();
        const Moved& moved = moved_[i];
        // A reference into the cache, so a static found again here is remembered for the next undo
        // or redo.
        StaticEntity*& s = statics_[i];
        // One missing when last found may be back (a delete undone adds it again uncounted).
        if (!s)
            s = changes.findStatic(moved.name);
        if (s)
            changes.restorePlacement(*s, (moved.*which).local, (moved.*which).cullMode);
    }
}

void PlacementCommand::undo(LevelChanges& changes) {
    restore(changes, &Moved::before);
}

void PlacementCommand::redo(LevelChanges& changes) {
    restore(changes, &Moved::after);
}

bool PlacementCommand::mergeWith(const Command& next) {
    const auto* later = dynamic_cast<const PlacementCommand*>(&next);
    if (!later || mergeKey_ == StateCommand::noMerge || later->mergeKey_ != mergeKey_)
        return false;
    // The earliest placement of each static, and its latest. The moves of one drag move the
    // same statics in the same order, which takes no lookup.
    if (later->foundAt_ == foundAt_ && later->statics_ == statics_) {
        // Only the end is replaced: a step from 0 to 1 that takes in one from 1 to 2 then runs
        // from 0 to 2.
        for (std::size_t i = 0; i < moved_.size(); ++i)
            moved_[i].after = later->moved_[i].after;
        return true;
    }
    std::unordered_map<std::string, std::size_t> indices;
    for (std::size_t i = 0; i < moved_.size(); ++i)
        indices.emplace(moved_[i].name, i);
    for (const Moved& moved : later->moved_) {
        // The size before push_back is the index the new entry will get. With two entries held, an
        // unknown name is mapped to 2 and appended there, while a known one just takes the later
        // placement.
        const auto [entry, added] = indices.try_emplace(moved.name, moved_.size());
        if (added)
            moved_.push_back(moved);
        else
            moved_[entry->second].after = moved.after;
    }
    // Found again by name at the next undo or redo.
    statics_.assign(moved_.size(), nullptr);
    // The largest value, which a real count will not reach, so the next resolve sees a difference
    // and fills the emptied cache.
    foundAt_ = ~std::uint64_t{0};
    return true;
}

bool PlacementCommand::changesNothing() const {
    // True for a drag that ended where it began, and also when no statics were held.
    return std::all_of(moved_.begin(), moved_.end(),
                       [](const Moved& moved) { return moved.before == moved.after; });
}

std::size_t PlacementCommand::bytes() const {
    std::size_t total = sizeof(*this) + text_.size();
    for (const Moved& moved : moved_)
        total += sizeof(moved) + sizeof(StaticEntity*) + moved.name.size();
    return total;
}

} // namespace trelis
