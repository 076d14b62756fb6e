/*
 * Supplies the base behaviour of drawable things: drawing nothing, grouping by first texture, and
 * passing a new frame stamp to the slots that hold them.
 */
#include "renderer/Renderable.h"

#include "renderer/EffectSlot.h"

namespace trelis {

void Renderable::render(const RenderContext&, EffectSlot&) {}

Renderable::DrawGroup Renderable::drawGroup() const {
    return {params_.firstTexture(), nullptr};
}

void Renderable::setFrameStamp(std::int32_t frameNumber) {
    // Stamping again with the same frame number does not notify the slots a second time.
    if (frameNumber == frameStamp_) {
        return;
    }
    frameStamp_ = frameNumber;
    for (EffectSlot* slot : slots_) {
        slot->noteStamped(this);
    }
}

void Renderable::joinSlot(EffectSlot* slot) {
    slots_.add(slot);
}

void Renderable::leaveSlot(EffectSlot* slot) {
    slots_.remove(slot);
}

void Renderable::addListener(RenderableListener* listener) {
    listeners_.add(listener);
}

void Renderable::removeListener(RenderableListener* listener) {
    listeners_.remove(listener);
}

} // namespace trelis
