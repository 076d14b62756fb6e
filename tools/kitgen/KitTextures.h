#pragma once

#include "tools/kitgen/Image.h"

#include <string>
#include <utility>
#include <vector>

namespace kitgen {

using NamedImage = std::pair<std::string, Image>;

// Asphalt, kerbs, junction and platform tops, concrete, paving and the barrier.
std::vector<NamedImage> roadTextures();
// Props, the car, the start banner and the overlay's "rgb.png".
std::vector<NamedImage> propTextures();

// A colour from 0..255 components.
constexpr Colour rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}

} // namespace kitgen
