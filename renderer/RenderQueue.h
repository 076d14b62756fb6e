#pragma once

#include "platform/fx/Effect.h"
#include "renderer/EffectSlot.h"
#include "resource/ResourceBundle.h"
#include "resource/ResourceProxy.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace trelis {

class RenderContext;
class Renderable;

// The effect slots of one draw priority, one per effect name, drawn in the order
// they were made.
class RenderQueue {
public:
    using EffectSource = ResourceBundle<ResourceProxy<fx::Effect>>;

    explicit RenderQueue(EffectSource& effects) : effects_(effects) {}
    RenderQueue(const RenderQueue&) = delete;
    RenderQueue& operator=(const RenderQueue&) = delete;

    // The slot of the effect, made when absent: the effect is fetched from the
    // bundle (loaded on first use) and its technique chosen. When either raises,
    // nothing is stored.
    EffectSlot& getSlot(const std::string& effectName);

    // Takes every occurrence of the renderable out of the effect's slot and
    // destroys the slot when it is left empty. An effect the queue has no slot for
    // is left alone (nothing is loaded to remove from it).
    void removeRenderable(Renderable* renderable, const std::string& effectName);

    // Every slot's render, in creation order.
    void render(const RenderContext& context);
    // Every slot's rebind, in creation order.
    void rebind();

    const std::vector<std::unique_ptr<EffectSlot>>& slots() const noexcept { return slots_; }

private:
    EffectSource& effects_;
    std::map<std::string, EffectSlot*> slotsByEffect_;
    std::vector<std::unique_ptr<EffectSlot>> slots_;
};

} // namespace trelis
