/*
 * Answers any number of pending render requests with a single run of the scene steps, between the
 * listeners' two calls.
 */
#include "renderer/Portal.h"

#include "engine/records/FrameStep.h"
#include "renderer/PortalListener.h"

#include <algorithm>

namespace trelis {

void Portal::addListener(PortalListener* listener) {
    listeners_.push_back(listener);
}

void Portal::removeListener(PortalListener* listener) {
    std::erase(listeners_, listener);
}

void Portal::render(FrameStep& sceneSteps) {
    if (pending_ <= 0) {
        return;
    }
    // Walked by index, as a listener added during a call may reallocate the vector and would
    // invalidate iterators.
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
        listeners_[i]->beforePass(*this);
    }
    rendering_ = true;
    sceneSteps.run();
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
        listeners_[i]->afterPass(*this);
    }
    rendering_ = false;
    pending_ = 0;
}

} // namespace trelis
