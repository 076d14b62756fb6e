#pragma once

#include <vector>

namespace trelis {

class FrameStep;
class Portal;

// The views to render and the scene steps (visibility, then render) each pass runs.
// Registered as "portal".
class PortalContext {
public:
    // The scene steps are not owned (the engine host's view steps).
    explicit PortalContext(FrameStep& sceneSteps) : sceneSteps_(sceneSteps) {}
    PortalContext(const PortalContext&) = delete;
    PortalContext& operator=(const PortalContext&) = delete;

    // Appends; the portal is not owned.
    void addPortal(Portal* portal);
    // Removes every occurrence.
    void removePortal(Portal* portal);
    const std::vector<Portal*>& portals() const noexcept { return portals_; }

    // The portal step: renders every portal with requests pending, in list order,
    // and walks the list again as long as a walk found one pending.
    void run();

private:
    FrameStep& sceneSteps_;
    std::vector<Portal*> portals_;
};

} // namespace trelis
