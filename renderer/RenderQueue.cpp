/*
 * Groups renderables into slots by effect and runs those slots in creation order. slots_ owns the
 * slots and fixes the drawing order, while slotsByEffect_ only points at them for lookup by name,
 * so a slot must enter and leave both together.
 */
#include "renderer/RenderQueue.h"

#include <algorithm>

namespace trelis {

EffectSlot& RenderQueue::getSlot(const std::string& effectName) {
    if (const auto found = slotsByEffect_.find(effectName); found != slotsByEffect_.end()) {
        return *found->second;
    }
    // The slot has its own allocation, so the returned reference survives growth of slots_; it
    // ends when removeRenderable finds the slot empty.
    auto slot = std::make_unique<EffectSlot>(effects_.getResource(effectName));
    EffectSlot& made = *slot;
    slotsByEffect_.emplace(effectName, &made);
    slots_.push_back(std::move(slot));
    return made;
}

void RenderQueue::removeRenderable(Renderable* renderable, const std::string& effectName) {
    const auto found = slotsByEffect_.find(effectName);
    if (found == slotsByEffect_.end()) {
        return;
    }
    EffectSlot* const slot = found->second;
    slot->removeRenderable(renderable);
    if (!slot->renderables().empty()) {
        return;
    }
    slotsByEffect_.erase(found);
    std::erase_if(
        slots_, [slot](const std::unique_ptr<EffectSlot>& listed) { return listed.get() == slot; });
}

void RenderQueue::render(const RenderContext& context) {
    for (const auto& slot : slots_) {
        slot->render(context);
    }
}

void RenderQueue::rebind() {
    for (const auto& slot : slots_) {
        slot->rebind();
    }
}

} // namespace trelis
