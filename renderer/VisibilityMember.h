#pragma once

#include <cstdint>
#include <vector>

namespace trelis {

class VisibilityListener;

// What a visibility group marks: the number of the group's last pass that reached
// it, and the listeners told when it is found visible.
class VisibilityMember {
public:
    VisibilityMember() = default;
    VisibilityMember(const VisibilityMember&) = delete;
    VisibilityMember& operator=(const VisibilityMember&) = delete;

    std::int32_t lastPass() const noexcept { return lastPass_; }
    void setLastPass(std::int32_t pass) noexcept { lastPass_ = pass; }

    // Listeners are not owned; they are told in the order added.
    void addVisibilityListener(VisibilityListener* listener);
    const std::vector<VisibilityListener*>& visibilityListeners() const noexcept {
        return listeners_;
    }

protected:
    ~VisibilityMember() = default;

private:
    std::int32_t lastPass_ = -1;
    std::vector<VisibilityListener*> listeners_;
};

} // namespace trelis
