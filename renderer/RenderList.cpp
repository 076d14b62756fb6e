/*
 * Passes visibility on from a group to the listeners gathered here. On activation the list joins
 * the group of its priority; when that group runs it calls the list's own listeners, and since the
 * constructor registers the list with itself, onVisible runs and tells the members. order_ keeps
 * the insertion order and grid_ the sorting by place; both store their positions in the entry held
 * by the member, so they must be updated together.
 */
#include "renderer/RenderList.h"

#include "engine/records/ContextRegistry.h"
#include "renderer/RenderContext.h"
#include "renderer/VisibilityContext.h"

#include <algorithm>
#include <iterator>

namespace trelis {

namespace {
VisibilityContext* registeredVisibilityContext() {
    return ContextRegistry::registered(contextKey::vis);
}
} // namespace

RenderList::RenderList(std::int32_t priority) : priority_(priority) {
    addVisibilityListener(this);
}

RenderList::~RenderList() {
    disable();
}

void RenderList::addMember(VisibilityListener* member) {
    RenderListEntry* entry = member->listEntry(this);
    if (!entry) {
        entry = &member->addListEntry(this);
    }
    // Counted before the grid sees it: grid_.add takes a count of 1 to mean a new member and a
    // higher one to mean a repeat.
    ++entry->count;
    entry->order = static_cast<std::uint32_t>(order_.size());
    order_.push_back(member);
    grid_.add(member, *entry);
    member->joinedList(*this);
}

void RenderList::removeMember(VisibilityListener* member) {
    if (RenderListEntry* const entry = member->listEntry(this)) {
        // The stored index names one slot, so a repeated member needs the full scan. Slots are
        // nulled rather than erased, which keeps the indices of the other members valid.
        if (entry->count == 1) {
            order_[entry->order] = nullptr;
        } else {
            std::replace(order_.begin(), order_.end(), member,
                         static_cast<VisibilityListener*>(nullptr));
        }
        removed_ += static_cast<std::size_t>(entry->count);
        grid_.remove(member, *entry);
        // The grid reads the entry to find the member, so the entry is dropped only afterwards.
        member->removeListEntry(this);
        compact();
    }
    member->leftList(*this);
}

void RenderList::memberMoved(VisibilityListener* member) {
    if (RenderListEntry* const entry = member->listEntry(this)) {
        grid_.moved(member, *entry);
    }
}

std::vector<VisibilityListener*> RenderList::members() const {
    std::vector<VisibilityListener*> members;
    members.reserve(order_.size() - removed_);
    std::copy_if(order_.begin(), order_.end(), std::back_inserter(members),
                 [](const VisibilityListener* member) { return member != nullptr; });
    return members;
}

void RenderList::compact() {
    // With six slots, two nulls wait (4 < 6); a third starts the compaction, and the three
    // survivors move to slots 0 to 2.
    if (removed_ * 2 < order_.size()) {
        return;
    }
    std::size_t kept = 0;
    for (VisibilityListener* member : order_) {
        if (member) {
            member->listEntry(this)->order = static_cast<std::uint32_t>(kept);
            order_[kept++] = member;
        }
    }
    order_.resize(kept);
    removed_ = 0;
}

void RenderList::activate() {
    if (VisibilityContext* const context = registeredVisibilityContext()) {
        context->group(priority_).addMember(this);
    }
}

void RenderList::deactivate() {
    if (VisibilityContext* const context = registeredVisibilityContext()) {
        context->group(priority_).removeMember(this);
    }
}

void RenderList::onVisible(VisibilityMember&) {
    if (!enabled_) {
        return;
    }
    const RenderContext* const render = ContextRegistry::registered(contextKey::render);
    if (!render) {
        // By place: a member may join the list while it is told.
        for (std::size_t i = 0; i < order_.size(); ++i) {
            if (VisibilityListener* const member = order_[i]) {
                member->onVisible(*this);
            }
        }
        return;
    }
    // This only marks the places stale; forEachInView below takes them again before it tests a
    // cell.
    if (render->rebindCount() != placedAtRebind_) {
        placedAtRebind_ = render->rebindCount();
        grid_.replaceAll(order_);
    }
    grid_.forEachInView(render->camera().frustum(),
                        [this](VisibilityListener* member) { member->onVisible(*this); });
}

} // namespace trelis
