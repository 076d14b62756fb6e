#pragma once

#include <cstdint>
#include <string>

namespace trelis {

// One drawable subset of a class's render mesh: part i draws subset i.
struct MeshPart {
    // Texture file name in the texture bundle.
    std::string texture;
    // Effect file name in the effect bundle.
    std::string fx;
    // Render queue, 0 to 9.
    std::int32_t layer = 0;

    friend bool operator==(const MeshPart&, const MeshPart&) = default;
};

} // namespace trelis
