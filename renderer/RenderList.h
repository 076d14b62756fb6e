#pragma once

#include "engine/entity/Component.h"
#include "renderer/VisibilityGrid.h"
#include "renderer/VisibilityListener.h"
#include "renderer/VisibilityMember.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace trelis {

// The component that groups render components for one view. Activated, it joins
// the visibility group of its priority (the VisibilityContext registered as "vis");
// deactivated, it leaves it. When the group marks it visible and its enable flag
// is set, it tells its members, which marks each render component visible for the pass;
// with the flag cleared nobody is told and its members are not drawn. With no visibility
// context registered, joining and leaving do nothing.
//
// With a render context registered ("render"), members that tell their place are told only
// when the context camera's view volume may reach it (VisibilityGrid), after the members
// without one, which are told in the order added; without a render context every member is
// told, in order. Places are taken again after the render context rebinds its effects, which
// follows every reload.
class RenderList : public Component, public VisibilityMember, private VisibilityListener {
public:
    explicit RenderList(std::int32_t priority = 0);
    // Leaves the visibility group when the owner did not deactivate first.
    ~RenderList() override;

    // Members are not owned; they are told in the order added. What the list keeps on a
    // member is held in the member (VisibilityListener::listEntry), so that adding, moving and
    // removing one looks nothing up.
    void addMember(VisibilityListener* member);
    // Removes every occurrence, keeping the others in their order; constant time in the
    // number of members for a member held once. Not while the list is telling its members.
    void removeMember(VisibilityListener* member);
    // A member's place may have changed: it is taken again before the next pass.
    void memberMoved(VisibilityListener* member);
    // Every occurrence, in the order added.
    std::vector<VisibilityListener*> members() const;

    std::int32_t priority() const noexcept { return priority_; }
    bool enabled() const noexcept { return enabled_; }
    void setEnabled(bool enabled) noexcept { enabled_ = enabled; }

    void update() override {}

protected:
    void activate() override;
    void deactivate() override;

private:
    void onVisible(VisibilityMember& member) override;

    // Drops the places of removed members once they are half of the order.
    void compact();

    // The members in the order added; a removed occurrence leaves a null until compact.
    std::vector<VisibilityListener*> order_;
    std::size_t removed_ = 0;
    VisibilityGrid grid_{this};
    // The render context's rebind count when the places were last all taken.
    std::uint32_t placedAtRebind_ = 0;
    std::int32_t priority_;
    bool enabled_ = true;
};

} // namespace trelis
