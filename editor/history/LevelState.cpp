/*
 * Captures named parts of a level as plain values and later makes the level match them again.
 * Entities are referred to by name, never by pointer, so a state outlives the entities it
 * describes. Applying runs in a fixed order: unwanted things and statics go, statics are placed or
 * made, slots are relinked, and things come last because they need their static. Each change goes
 * through LevelChanges, and its result is deliberately dropped, so one refused change does not
 * stop the rest.
 */
#include "editor/history/LevelState.h"

#include "editor/world/LevelChanges.h"
#include "game/defs/ClassTag.h"
#include "game/defs/MeshClass.h"
#include "game/entities/StaticEntity.h"
#include "game/entities/TagSlot.h"
#include "game/entities/ThingEntity.h"
#include "platform/gpu/RenderStates.h"

namespace trelis {

namespace {

// Records each slot in the static's own slot order, which equality of two states depends on. An
// unlinked slot keeps both peer names empty.
StaticState stateOf(const StaticEntity& s) {
    StaticState state{s.meshClass().name(), s.local(), s.dwCull(), {}};
    for (const TagSlot& slot : s.tagSlots()) {
        SlotState& saved =
            state.tagSlots.emplace_back(SlotState{slot.tag->name, slot.flips, "", ""});
        if (slot.peer) {
            saved.peerStatic = slot.peer->owner->name();
            saved.peerTag = slot.peer->tag->name;
        }
    }
    return state;
}

// Both the peer's static and its tag must match: a link to another slot of the same static counts
// as different. An unlinked slot matches only a state without a peer.
bool linkedAs(const TagSlot& slot, const SlotState& state) {
    if (!slot.peer)
        return state.peerStatic.empty();
    return slot.peer->owner->name() == state.peerStatic && slot.peer->tag->name == state.peerTag;
}

void applySlots(LevelChanges& changes, const LevelState& state) {
    // Links that differ go first, so every slot the state links is free to be joined.
    for (const auto& [name, s] : state.statics) {
        if (!s)
            continue;
        for (const SlotState& slotState : s->tagSlots) {
            const TagSlot* const slot = changes.findTag(name, slotState.tag);
            if (slot && !linkedAs(*slot, slotState))
                static_cast<void>(changes.unlink(name, slotState.tag));
        }
    }
    for (const auto& [name, s] : state.statics) {
        if (!s)
            continue;
        for (const SlotState& slotState : s->tagSlots) {
            // A link between two held statics is met from both ends. The first visit joins it; on
            // the second the slot already has a peer, so only its own flips are set. The slots are
            // looked up after the flips have changed.
            static_cast<void>(changes.setFlips(name, slotState.tag, slotState.flips));
            const TagSlot* const peer = changes.findTag(slotState.peerStatic, slotState.peerTag);
            const TagSlot* const slot = changes.findTag(name, slotState.tag);
            if (peer && slot && !slot->peer)
                static_cast<void>(
                    changes.connect({name, slotState.peerStatic, slotState.tag, slotState.peerTag,
                                     slotState.flips, peer->flips}));
        }
    }
}

} // namespace

// Strings are counted by length rather than by capacity, so the result is a figure for comparing
// against a bound, not an exact size.
std::size_t LevelState::bytes() const {
    std::size_t total = sizeof(LevelState);
    for (const auto& [name, s] : statics) {
        total += sizeof(name) + name.size() + sizeof(s) + 48;
        if (s) {
            total += s->clazz.size();
            for (const SlotState& slot : s->tagSlots)
                total +=
                    sizeof(slot) + slot.tag.size() + slot.peerStatic.size() + slot.peerTag.size();
        }
    }
    for (const auto& [name, t] : things)
        total += sizeof(name) + name.size() + sizeof(t) + 48 +
                 (t ? t->clazz.size() + t->staticName.size() : 0);
    return total;
}

// Inserting into a map leaves existing keys alone: a state holding "a" that is given "a" and "b"
// keeps its own "a" and gains "b".
void LevelState::addMissing(const LevelState& other) {
    statics.insert(other.statics.begin(), other.statics.end());
    things.insert(other.things.begin(), other.things.end());
}

LevelState captureState(const LevelChanges& changes, const std::vector<std::string>& statics,
                        const std::vector<std::string>& things) {
    LevelState state;
    for (const std::string& name : statics) {
        const StaticEntity* const s = changes.findStatic(name);
        // A missing static is stored as an empty value instead of being skipped, because
        // applyState removes what has an empty value but ignores names that are absent.
        state.statics[name] = s ? std::optional(stateOf(*s)) : std::nullopt;
    }
    for (const std::string& name : things) {
        const ThingEntity* const t = changes.findThing(name);
        // Looking up the name creates its entry, which stays empty when the thing does not exist.
        std::optional<ThingState>& saved = state.things[name];
        if (t) {
            const auto* on = static_cast<const MeshEntity*>(t->attachedTo());
            saved = ThingState{t->meshClass().name(), on ? on->name() : std::string(), t->local()};
        }
    }
    return state;
}

void applyState(LevelChanges& changes, const LevelState& state) {
    for (const auto& [name, t] : state.things) {
        const ThingEntity* const present = changes.findThing(name);
        if (!present)
            continue;
        const auto* on = static_cast<const MeshEntity*>(present->attachedTo());
        // placeThing takes no class or static, so a thing that differs in either is removed here
        // and made anew in the last loop.
        if (!t || present->meshClass().name() != t->clazz || !on || on->name() != t->staticName)
            static_cast<void>(changes.removeThing(name));
    }
    for (const auto& [name, s] : state.statics) {
        const StaticEntity* const present = changes.findStatic(name);
        // The class of a static cannot be changed by placing it. One present as class A but held
        // as class B is removed here and added as B below.
        if (present && (!s || present->meshClass().name() != s->clazz))
            static_cast<void>(changes.removeStatic(name));
    }
    for (const auto& [name, s] : state.statics) {
        if (!s)
            continue;
        // addStatic takes a flag in place of a cull mode: D3DCULL_CW (2) becomes true, and the
        // other mode becomes false.
        if (changes.findStatic(name))
            static_cast<void>(changes.placeStatic(name, s->local, s->cullMode));
        else
            static_cast<void>(
                changes.addStatic(name, s->clazz, s->local, s->cullMode == gpu::D3DCULL_CW));
    }
    applySlots(changes, state);
    for (const auto& [name, t] : state.things) {
        if (!t)
            continue;
        if (changes.findThing(name))
            static_cast<void>(changes.placeThing(name, t->local));
        else
            static_cast<void>(changes.addThing(name, t->clazz, t->staticName, t->local));
    }
}

} // namespace trelis
