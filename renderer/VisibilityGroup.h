#pragma once

#include "renderer/SwapRemovalList.h"

#include <cstdint>
#include <vector>

namespace trelis {

class VisibilityMember;

// The members one view marks visible. Each run counts a pass and stamps every
// member with it; an enabled group also tells each member's listeners, a disabled
// one stamps the members one pass behind and tells nobody.
class VisibilityGroup {
public:
    VisibilityGroup() = default;
    VisibilityGroup(const VisibilityGroup&) = delete;
    VisibilityGroup& operator=(const VisibilityGroup&) = delete;
    virtual ~VisibilityGroup() = default;

    // The visibility step on this group.
    virtual void run();

    // Appends; the member is not owned.
    void addMember(VisibilityMember* member);
    // Removes every occurrence, moving the last member into each freed place;
    // constant time in the number of members.
    void removeMember(VisibilityMember* member);
    const std::vector<VisibilityMember*>& members() const noexcept { return members_.items(); }

    std::int32_t passCounter() const noexcept { return passCounter_; }
    bool enabled() const noexcept { return enabled_; }
    void setEnabled(bool enabled) noexcept { enabled_ = enabled; }

private:
    SwapRemovalList<VisibilityMember> members_;
    std::int32_t passCounter_ = -1;
    bool enabled_ = true;
};

} // namespace trelis
