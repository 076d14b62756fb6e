#include "renderer/EffectSlot.h"

#include "engine/console/EDXError.h"
#include "renderer/RenderContext.h"
#include "renderer/Renderable.h"
#include "renderer/RenderableListener.h"

#include <algorithm>
#include <cstdint>

namespace trelis {

EffectSlot::EffectSlot(ResourceProxy<fx::Effect>* effect) : effect_(effect) {
    chooseTechnique();
}

// An empty proxy (its effect failed to load again) has nothing to choose from.
void EffectSlot::chooseTechnique() {
    fx::Effect* const effect = effect_->object;
    if (!effect) {
        return;
    }
    fx::D3DXHANDLE technique = nullptr;
    const gpu::HRESULT result = effect->FindNextValidTechnique(nullptr, &technique);
    if (!technique) {
        throwDXError(result, "No valid techniques found.");
    }
    effect->SetTechnique(technique);
}

void EffectSlot::render(const RenderContext& context) {
    gatherDrawn(context.frameNumber());
    if (context.drawsGrouped()) {
        groupDrawn();
    }
    fx::Effect* const effect = effect_->object;
    if (!effect) {
        // The effect failed to load again (device re-creation, reload): nothing to draw with.
        return;
    }
    std::uint32_t passes = 0;
    effect->Begin(&passes, 0);
    try {
        for (std::uint32_t pass = 0; pass < passes; ++pass) {
            effect->Pass(pass);
            renderPass(context, effect);
        }
    } catch (...) {
        effect->End();
        throw;
    }
    effect->End();
}

void EffectSlot::gatherDrawn(std::int32_t frame) {
    drawn_.clear();
    const std::vector<Renderable*>& listed = renderables_.items();
    // With much of the list stamped, one walk costs less than sorting places.
    const bool walk = stamped_.size() * 8 >= listed.size();
    if (walk) {
        for (std::size_t i = 0; i < listed.size(); ++i) {
            if (listed[i]->frameStamp() == frame) {
                drawn_.push_back(i);
            }
        }
    }
    // A renderable stamped in several frames was noted each time.
    std::sort(stamped_.begin(), stamped_.end());
    stamped_.erase(std::unique(stamped_.begin(), stamped_.end()), stamped_.end());
    std::size_t kept = 0;
    for (Renderable* renderable : stamped_) {
        // One taken out since may be gone: only a renderable still in the list is looked at.
        places_.clear();
        renderables_.placesOf(renderable, places_);
        if (places_.empty()) {
            continue;
        }
        // This frame's stamps are kept too: a pass that fails leaves the frame number as
        // it was, and the next pass stamps the same number again.
        if (renderable->frameStamp() >= frame) {
            stamped_[kept++] = renderable;
        }
        if (!walk && renderable->frameStamp() == frame) {
            drawn_.insert(drawn_.end(), places_.begin(), places_.end());
        }
    }
    stamped_.resize(kept);
    if (!walk) {
        std::sort(drawn_.begin(), drawn_.end());
        drawn_.erase(std::unique(drawn_.begin(), drawn_.end()), drawn_.end());
    }
}

void EffectSlot::groupDrawn() {
    const std::vector<Renderable*>& listed = renderables_.items();
    groups_.clear();
    grouped_.clear();
    std::size_t last = 0;
    for (const std::size_t place : drawn_) {
        const Renderable::DrawGroup group = listed[place]->drawGroup();
        // Neighbours in the list mostly share their group; the groups are few.
        if (last >= groups_.size() || !(groups_[last] == group)) {
            last = static_cast<std::size_t>(std::find(groups_.begin(), groups_.end(), group) -
                                            groups_.begin());
            if (last == groups_.size()) {
                groups_.push_back(group);
            }
        }
        grouped_.emplace_back(last, place);
    }
    std::sort(grouped_.begin(), grouped_.end());
    for (std::size_t i = 0; i < grouped_.size(); ++i) {
        drawn_[i] = grouped_[i].second;
    }
}

void EffectSlot::renderPass(const RenderContext& context, fx::Effect* effect) {
    const std::vector<Renderable*>& listed = renderables_.items();
    for (const std::size_t place : drawn_) {
        Renderable& renderable = *listed[place];
        if (renderable.frameStamp() != context.frameNumber()) {
            continue;
        }
        for (RenderableListener* listener : renderable.listeners()) {
            listener->beforeRender(renderable, *this);
        }
        // Bound at the first visible draw, and again should the effect have been made
        // anew without a rebind.
        if (renderable.params().effect() != effect) {
            renderable.params().setEffect(effect);
        }
        renderable.params().apply();
        renderable.render(context, *this);
        for (RenderableListener* listener : renderable.listeners()) {
            listener->afterRender(renderable, *this);
        }
    }
}

void EffectSlot::rebind() {
    chooseTechnique();
    for (Renderable* renderable : renderables_.items()) {
        renderable->params().setEffect(effect_->object);
    }
}

void EffectSlot::addRenderable(Renderable* renderable) {
    renderables_.append(renderable);
    renderable->joinSlot(this);
    // Stamped before it came in, it may be drawn all the same; one never stamped cannot.
    if (renderable->frameStamp() != -1) {
        stamped_.push_back(renderable);
    }
}

void EffectSlot::removeRenderable(Renderable* renderable) {
    renderables_.remove(renderable);
    renderable->leaveSlot(this);
}

void EffectSlot::noteStamped(Renderable* renderable) {
    stamped_.push_back(renderable);
}

} // namespace trelis
