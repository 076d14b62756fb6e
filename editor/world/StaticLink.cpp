#include "editor/world/StaticLink.h"

#include "editor/world/LinkPlacement.h"
#include "game/entities/StaticEntity.h"
#include "game/entities/TagSlot.h"

#include <cstddef>
#include <vector>

namespace trelis {

namespace {

math::Vector3 vectorOf(const std::array<float, 3>& flips) {
    return {flips[0], flips[1], flips[2]};
}

// Moves b's static onto a's tag and makes the two slots peers stamped with the counter;
// propagation from b's static is left to the caller.
bool alignLink(TagSlot& a, TagSlot& b, std::int32_t linkCounter) {
    const StaticEntity& staticA = *a.owner;
    StaticEntity& staticB = *b.owner;
    // Statics have no parent, so their local is their world, also before their next update.
    const auto placed = linkPlacement(a.tag->matrix, staticA.local(), staticA.dwCull(),
                                      vectorOf(a.flips), b.tag->matrix, vectorOf(b.flips));
    if (!placed) {
        return false;
    }
    staticB.setDwCull(placed->cullMode);
    // Statics have no parent: their next update makes this their world too and recomputes
    // their slots' frames from it.
    staticB.setLocal(placed->world);
    a.peer = &b;
    b.peer = &a;
    // The slots' tints follow their links.
    a.owner->markChanged();
    a.linkStamp = linkCounter;
    b.linkStamp = linkCounter;
    return true;
}

// A static being propagated from, and the next of its slots to look at.
struct PropagationStep {
    StaticEntity* origin;
    std::size_t nextSlot;
};

} // namespace

bool linkTags(TagSlot& a, TagSlot& b, std::int32_t& linkCounter) {
    if (!alignLink(a, b, linkCounter)) {
        return false;
    }
    propagateLinks(*b.owner, linkCounter);
    return true;
}

void propagateLinks(StaticEntity& s, std::int32_t& linkCounter) {
    s.update();
    alignLinked(s, linkCounter, [](StaticEntity& moved) { moved.update(); });
}

void alignLinked(StaticEntity& s, std::int32_t& linkCounter,
                 const std::function<void(StaticEntity&)>& aligned) {
    // Each entry stands for one level of the recursion: its slots are looked at one by one,
    // and a re-aligned neighbour is walked completely before the next slot, as recursing would.
    std::vector<PropagationStep> pending{{&s, 0}};
    while (!pending.empty()) {
        PropagationStep& step = pending.back();
        const auto slots = step.origin->tagSlots();
        if (step.nextSlot == slots.size()) {
            pending.pop_back();
            continue;
        }
        TagSlot& p = slots[step.nextSlot++];
        if (p.peer && p.linkStamp != linkCounter && alignLink(p, *p.peer, linkCounter)) {
            StaticEntity& moved = *p.peer->owner;
            aligned(moved);
            pending.push_back({&moved, 0});
        }
    }
}

void unlinkTag(TagSlot& a) {
    if (a.peer) {
        a.peer->owner->markChanged();
        a.owner->markChanged();
        a.peer->peer = nullptr;
        a.peer = nullptr;
    }
}

} // namespace trelis
