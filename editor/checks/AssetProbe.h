#pragma once

#include <optional>
#include <string>

namespace trelis {

// The files a class is drawn and collides with.
enum class AssetKind { mesh, texture, effect, collisionMesh };

// Answers whether an asset file loads, as the editor would load it.
class AssetProbe {
public:
    virtual ~AssetProbe() = default;
    // Nothing when the file loads, else why it does not (one line).
    virtual std::optional<std::string> failure(AssetKind kind, const std::string& file) = 0;
};

} // namespace trelis
