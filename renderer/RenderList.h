#pragma once

#include "engine/entity/Component.h"
#include "renderer/StableRemovalList.h"
#include "renderer/VisibilityListener.h"
#include "renderer/VisibilityMember.h"

#include <cstdint>

namespace trelis {

// The component that groups render components for one view. Activated, it joins
// the visibility group of its priority (the VisibilityContext registered as "vis");
// deactivated, it leaves it. When the group marks it visible and its enable flag
// is set, it tells each member in order, which marks that render component visible
// for the pass; with the flag cleared nobody is told and its members are not drawn.
// With no visibility context registered, joining and leaving do nothing.
class RenderList : public Component, public VisibilityMember, private VisibilityListener {
public:
    explicit RenderList(std::int32_t priority = 0);
    // Leaves the visibility group when the owner did not deactivate first.
    ~RenderList() override;

    // Members are not owned; they are told in the order added.
    void addMember(VisibilityListener* member);
    // Removes every occurrence, keeping the others in their order; constant time in
    // the number of members. Not while the list is telling its members.
    void removeMember(VisibilityListener* member);
    const StableRemovalList<VisibilityListener>::Items& members() const noexcept {
        return members_.items();
    }

    std::int32_t priority() const noexcept { return priority_; }
    bool enabled() const noexcept { return enabled_; }
    void setEnabled(bool enabled) noexcept { enabled_ = enabled; }

    void update() override {}

protected:
    void activate() override;
    void deactivate() override;

private:
    void onVisible(VisibilityMember& member) override;

    StableRemovalList<VisibilityListener> members_;
    std::int32_t priority_;
    bool enabled_ = true;
};

} // namespace trelis
