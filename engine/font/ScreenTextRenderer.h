#pragma once

#include "engine/console/ConsoleRenderer.h"
#include "platform/gpu/DeviceTypes.h"

#include <cstdint>
#include <string>

namespace trelis {

class TextFont;

// A console output that collects the pieces of its lines and draws them on the
// screen with a text font when flushed.
class ScreenTextRenderer : public ConsoleRenderer {
public:
    // The font is not owned; x and y are render-target pixels.
    ScreenTextRenderer(TextFont& font, std::int32_t x, std::int32_t y, gpu::D3DCOLOR color);

    void write(const std::string& piece) override;
    // Draws the collected text as one call, then empties it.
    void flush();

    const std::string& text() const { return text_; }

private:
    TextFont& font_;
    std::int32_t x_;
    std::int32_t y_;
    gpu::D3DCOLOR color_;
    std::string text_;
};

} // namespace trelis
