#include "renderer/Renderable.h"

#include "renderer/EffectSlot.h"

#include <algorithm>

namespace trelis {

void Renderable::render(const RenderContext&, EffectSlot&) {}

Renderable::DrawGroup Renderable::drawGroup() const {
    return {params_.firstTexture(), nullptr};
}

void Renderable::setFrameStamp(std::int32_t frameNumber) {
    if (frameNumber == frameStamp_) {
        return;
    }
    frameStamp_ = frameNumber;
    slots_.forEach([this](EffectSlot* slot) { slot->noteStamped(this); });
}

void Renderable::joinSlot(EffectSlot* slot) {
    slots_.add(slot);
}

void Renderable::leaveSlot(EffectSlot* slot) {
    slots_.remove(slot);
}

void Renderable::addListener(RenderableListener* listener) {
    listeners_.push_back(listener);
}

void Renderable::removeListener(RenderableListener* listener) {
    std::erase(listeners_, listener);
}

} // namespace trelis
