/*
 * Registers listeners on a member; one added twice is listed twice.
 */
#include "renderer/VisibilityMember.h"

namespace trelis {

void VisibilityMember::addVisibilityListener(VisibilityListener* listener) {
    listeners_.push_back(listener);
}

} // namespace trelis
