/*
 * Keeps raw step pointers, so each step must outlive the last run.
 */
#include "engine/records/FrameStepList.h"

namespace trelis {

void FrameStepList::append(FrameStep* step) {
    steps_.push_back(step);
}

void FrameStepList::run() {
    // A step must not append to this list while it runs: growth invalidates the loop's iterators.
    for (FrameStep* step : steps_) {
        step->run();
    }
}

} // namespace trelis
