#pragma once

#include <cstdint>
#include <vector>

namespace trelis {

class FrameStep;
class PortalListener;

// A view that renders through the portal context: it counts the render requests
// made since its last pass and runs one pass for all of them.
class Portal {
public:
    Portal() = default;
    Portal(const Portal&) = delete;
    Portal& operator=(const Portal&) = delete;

    // Listeners are not owned; they are told in the order added.
    void addListener(PortalListener* listener);
    // Removes every occurrence.
    void removeListener(PortalListener* listener);

    // One more request to draw the view.
    void requestRender() noexcept { ++pending_; }
    std::int32_t pending() const noexcept { return pending_; }
    // True while the portal's pass runs.
    bool rendering() const noexcept { return rendering_; }

    // When requests are pending: beforePass on every listener, the scene steps once
    // (visibility, then render), afterPass on every listener; then no request is
    // pending any more.
    void render(FrameStep& sceneSteps);

private:
    std::vector<PortalListener*> listeners_;
    std::int32_t pending_ = 0;
    bool rendering_ = false;
};

} // namespace trelis
