/*
 * Makes visibility groups on demand and starts with the one of priority 0 as current.
 */
#include "renderer/VisibilityContext.h"

namespace trelis {

VisibilityContext::VisibilityContext() {
    for (std::int32_t priority = 0; priority <= 2; ++priority) {
        group(priority);
    }
    current_ = &group(0);
}

VisibilityGroup& VisibilityContext::group(std::int32_t priority) {
    // operator[] inserts a null pointer for a new priority, which is filled below.
    std::unique_ptr<VisibilityGroup>& group = groups_[priority];
    if (!group) {
        group = std::make_unique<VisibilityGroup>();
    }
    return *group;
}

} // namespace trelis
