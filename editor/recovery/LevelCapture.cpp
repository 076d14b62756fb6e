/*
 * Copies a level's entities into records in slices, walking the statics and then the things.
 * Between slices the position is kept as a name, not an iterator, so it survives changes to the
 * containers. A phase ends when its take method returns fewer than asked, and what is left of the
 * count goes to the next phase in the same slice.
 */
#include "editor/recovery/LevelCapture.h"

#include "editor/world/Level.h"
#include "editor/world/LevelFile.h"
#include "game/defs/ClassTag.h"
#include "game/defs/MeshClass.h"
#include "game/entities/StaticEntity.h"
#include "game/entities/TagSlot.h"
#include "game/entities/ThingEntity.h"

namespace trelis {

namespace {

// The entries after the last one taken (all before the first).
template <typename Map> auto resume(const Map& entries, const std::string& last, bool started) {
    // upper_bound finds the next name even when the last entity taken has since been removed.
    return started ? entries.upper_bound(last) : entries.begin();
}

} // namespace

bool LevelCapture::step(std::size_t count) {
    while (count > 0 && phase_ != Phase::done) {
        const std::size_t taken = phase_ == Phase::statics ? takeStatics(count) : takeThings(count);
        // With 30 statics left and a count of 100, 70 remain for things; with a count of 30 the
        // phase changes in the next slice, which first takes 0 statics.
        count -= taken;
        // Fewer than asked: this phase is through.
        if (count > 0) {
            phase_ = phase_ == Phase::statics ? Phase::things : Phase::done;
            // last_ may still hold a static's name here, so started_ has to send the things to
            // their beginning.
            started_ = false;
            if (phase_ == Phase::done)
                addUnbuiltRecords(level_, records_);
        }
    }
    return done();
}

std::size_t LevelCapture::takeStatics(std::size_t count) {
    const auto& entries = level_.statics().entries();
    std::size_t taken = 0;
    for (auto at = resume(entries, last_, started_); at != entries.end() && taken < count;
         ++at, ++taken) {
        // Noted before the dead check, so a dead entity uses up count but is not met again.
        last_ = at->first;
        started_ = true;
        const auto& placed = static_cast<const StaticEntity&>(*at->second);
        if (placed.isDead())
            continue;
        records_.statics.push_back({at->first, placed.meshClass().name(),
                                    levelMatrixOf(placed.world()), placed.flipCull()});
        for (const TagSlot& slot : placed.tagSlots())
            if (level_.reportsLinkFrom(slot))
                records_.links.push_back({at->first, slot.peer->owner->name(), slot.tag->name,
                                          slot.peer->tag->name, slot.flips, slot.peer->flips});
    }
    return taken;
}

std::size_t LevelCapture::takeThings(std::size_t count) {
    const auto& entries = level_.things().entries();
    std::size_t taken = 0;
    for (auto at = resume(entries, last_, started_); at != entries.end() && taken < count;
         ++at, ++taken) {
        last_ = at->first;
        started_ = true;
        const MeshEntity& thing = *at->second;
        if (thing.isDead())
            continue;
        const auto* on = static_cast<const MeshEntity*>(thing.attachedTo());
        records_.things.push_back({at->first, thing.meshClass().name(),
                                   on ? on->name() : std::string(), levelMatrixOf(thing.world())});
    }
    return taken;
}

} // namespace trelis
