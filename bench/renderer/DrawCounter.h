#pragma once

#include "renderer/RenderableListener.h"

#include <cstdint>

namespace trelis::bench {

// Counts the draws of the renderables it listens to.
class DrawCounter final : public RenderableListener {
public:
    void beforeRender(Renderable&, EffectSlot&) override {}
    void afterRender(Renderable&, EffectSlot&) override { ++draws_; }

    std::int64_t draws() const noexcept { return draws_; }

private:
    std::int64_t draws_ = 0;
};

} // namespace trelis::bench
