/*
 * Renders the listed portals in repeated walks until one walk finds no request pending.
 */
#include "renderer/PortalContext.h"

#include "renderer/Portal.h"

#include <algorithm>

namespace trelis {

void PortalContext::addPortal(Portal* portal) {
    portals_.push_back(portal);
}

void PortalContext::removePortal(Portal* portal) {
    std::erase(portals_, portal);
}

void PortalContext::run() {
    bool anyPending = true;
    // If the second portal's pass requests the first, walk one draws the second, walk two the
    // first, and walk three ends the loop.
    while (anyPending && !portals_.empty()) {
        anyPending = false;
        for (std::size_t i = 0; i < portals_.size(); ++i) {
            Portal& portal = *portals_[i];
            if (portal.pending() > 0) {
                anyPending = true;
            }
            portal.render(sceneSteps_);
        }
    }
}

} // namespace trelis
