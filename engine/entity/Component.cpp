/*
 * Guards the activate and deactivate hooks: isActive reads true inside both of them.
 */
#include "engine/entity/Component.h"

namespace trelis {

void Component::enable() {
    if (!active_) {
        active_ = true;
        activate();
    }
}

void Component::disable() {
    if (active_) {
        deactivate();
        active_ = false;
    }
}

} // namespace trelis
