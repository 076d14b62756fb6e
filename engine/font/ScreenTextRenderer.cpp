/*
 * Gathers pieces into one string so that the text collected between two flushes costs a single
 * renderText call, drawn at the same position each time.
 */
#include "engine/font/ScreenTextRenderer.h"

#include "engine/font/TextFont.h"

namespace trelis {

ScreenTextRenderer::ScreenTextRenderer(TextFont& font, std::int32_t x, std::int32_t y,
                                       gpu::D3DCOLOR color)
    : font_(font), x_(x), y_(y), color_(color) {}

void ScreenTextRenderer::write(const std::string& piece) {
    text_ += piece;
}

void ScreenTextRenderer::flush() {
    font_.renderText(static_cast<float>(x_), static_cast<float>(y_), color_, text_.c_str(), 0);
    text_.clear();
}

} // namespace trelis
