#pragma once

#include "renderer/VisibilityGroup.h"

#include <cstdint>
#include <map>
#include <memory>

namespace trelis {

// The visibility groups by priority (0, 1 and 2 made at construction) and the one
// the next visibility step marks (priority 0 at first). Registered as "vis".
class VisibilityContext {
public:
    VisibilityContext();
    VisibilityContext(const VisibilityContext&) = delete;
    VisibilityContext& operator=(const VisibilityContext&) = delete;

    // The group of that priority; a priority without one gets a new group.
    VisibilityGroup& group(std::int32_t priority);

    void setCurrent(VisibilityGroup& group) noexcept { current_ = &group; }
    VisibilityGroup& current() const noexcept { return *current_; }

    // The visibility step: run the current group.
    void run() { current_->run(); }

private:
    std::map<std::int32_t, std::unique_ptr<VisibilityGroup>> groups_;
    VisibilityGroup* current_;
};

} // namespace trelis
