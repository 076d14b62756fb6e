#pragma once

namespace trelis {

class Portal;

// Told before and after a portal's render pass (the view camera sets up its
// visibility group, camera and render target before, and ends the target after).
class PortalListener {
public:
    virtual ~PortalListener() = default;
    virtual void beforePass(Portal& portal) = 0;
    virtual void afterPass(Portal& portal) = 0;
};

} // namespace trelis
