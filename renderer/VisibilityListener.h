#pragma once

namespace trelis {

class VisibilityMember;

// Told when a visibility group marks a member visible for the coming render pass.
class VisibilityListener {
public:
    virtual ~VisibilityListener() = default;
    virtual void onVisible(VisibilityMember& member) = 0;
};

} // namespace trelis
