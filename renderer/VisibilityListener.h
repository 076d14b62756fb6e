#pragma once

#include "platform/math/Vector3.h"
#include "renderer/RenderListEntry.h"

#include <memory>
#include <vector>

namespace trelis {

class RenderList;
class VisibilityMember;

// Told when a visibility group marks a member visible for the coming render pass.
class VisibilityListener {
public:
    virtual ~VisibilityListener() = default;

    virtual void onVisible(VisibilityMember& member) = 0;
    // Where a listener that draws in the world does so: a sphere in world space holding all
    // it draws. A render list tells such a listener only when the view may reach its place;
    // the listener then reports every possible change of place (RenderList::memberMoved).
    // Without a place (the default) it is told at every pass.
    virtual bool placement(math::Vector3& center, float& radius) const {
        static_cast<void>(center);
        static_cast<void>(radius);
        return false;
    }
    // A render list took the listener in (once per occurrence) or let it go (every one).
    virtual void joinedList(RenderList& list) { static_cast<void>(list); }
    virtual void leftList(RenderList& list) { static_cast<void>(list); }

    // The entry of the render list holding the listener, or null; kept by the lists. A
    // listener is in one list as a rule, whose entry takes no memory of its own.
    RenderListEntry* listEntry(const void* list) {
        if (firstEntry_.list == list) {
            return &firstEntry_;
        }
        if (moreEntries_) {
            for (RenderListEntry& entry : *moreEntries_) {
                if (entry.list == list) {
                    return &entry;
                }
            }
        }
        return nullptr;
    }
    RenderListEntry& addListEntry(const void* list) {
        if (!firstEntry_.list) {
            firstEntry_ = RenderListEntry{list};
            return firstEntry_;
        }
        if (!moreEntries_) {
            moreEntries_ = std::make_unique<std::vector<RenderListEntry>>();
        }
        return moreEntries_->emplace_back(RenderListEntry{list});
    }
    void removeListEntry(const void* list) {
        if (firstEntry_.list == list) {
            firstEntry_ = RenderListEntry{};
            if (moreEntries_) {
                firstEntry_ = moreEntries_->back();
                moreEntries_->pop_back();
            }
        } else if (moreEntries_) {
            std::erase_if(*moreEntries_,
                          [list](const RenderListEntry& entry) { return entry.list == list; });
        }
        if (moreEntries_ && moreEntries_->empty()) {
            moreEntries_.reset();
        }
    }

private:
    RenderListEntry firstEntry_;
    // Made only for a listener in more than one list.
    std::unique_ptr<std::vector<RenderListEntry>> moreEntries_;
};

} // namespace trelis
