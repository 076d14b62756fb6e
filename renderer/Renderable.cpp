#include "renderer/Renderable.h"

#include <algorithm>

namespace trelis {

void Renderable::render(const RenderContext&, EffectSlot&) {}

void Renderable::addListener(RenderableListener* listener) {
    listeners_.push_back(listener);
}

void Renderable::removeListener(RenderableListener* listener) {
    std::erase(listeners_, listener);
}

} // namespace trelis
