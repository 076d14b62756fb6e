#pragma once

#include "platform/math/Vector3.h"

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
};

} // namespace trelis
