#include "editor/recovery/LevelCapture.h"

#include "editor/world/Level.h"
#include "game/defs/ClassTag.h"
#include "game/defs/MeshClass.h"
#include "game/entities/StaticEntity.h"
#include "game/entities/TagSlot.h"
#include "game/entities/ThingEntity.h"

namespace trelis {

namespace {

// The entries after the last one taken (all before the first).
template <typename Map> auto resume(const Map& entries, const std::string& last, bool started) {
    return started ? entries.upper_bound(last) : entries.begin();
}

} // namespace

bool LevelCapture::step(std::size_t count) {
    while (count > 0 && phase_ != Phase::done) {
        const std::size_t taken = phase_ == Phase::statics ? takeStatics(count) : takeThings(count);
        count -= taken;
        // Fewer than asked: this phase is through.
        if (count > 0) {
            phase_ = phase_ == Phase::statics ? Phase::things : Phase::done;
            started_ = false;
        }
    }
    return done();
}

std::size_t LevelCapture::takeStatics(std::size_t count) {
    const auto& entries = level_.statics().entries();
    std::size_t taken = 0;
    for (auto at = resume(entries, last_, started_); at != entries.end() && taken < count;
         ++at, ++taken) {
        const auto& placed = static_cast<const StaticEntity&>(*at->second);
        records_.statics.push_back({at->first, placed.meshClass().name(),
                                    levelMatrixOf(placed.world()), placed.flipCull()});
        // A link belongs to the first of its two statics in name order.
        for (const TagSlot& slot : placed.tagSlots())
            if (slot.peer && slot.peer->owner->name() > at->first)
                records_.links.push_back({at->first, slot.peer->owner->name(), slot.tag->name,
                                          slot.peer->tag->name, slot.flips, slot.peer->flips});
        last_ = at->first;
        started_ = true;
    }
    return taken;
}

std::size_t LevelCapture::takeThings(std::size_t count) {
    const auto& entries = level_.things().entries();
    std::size_t taken = 0;
    for (auto at = resume(entries, last_, started_); at != entries.end() && taken < count;
         ++at, ++taken) {
        const MeshEntity& thing = *at->second;
        const auto* on = static_cast<const MeshEntity*>(thing.attachedTo());
        records_.things.push_back({at->first, thing.meshClass().name(),
                                   on ? on->name() : std::string(), levelMatrixOf(thing.world())});
        last_ = at->first;
        started_ = true;
    }
    return taken;
}

} // namespace trelis
