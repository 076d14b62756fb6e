#pragma once

#include "editor/checks/AssetProbe.h"

#include <map>
#include <utility>

namespace trelis {

// Loads each asset through the process-wide bundle the editor loads it with (meshes, textures,
// effects, collision meshes), so a file loads here exactly when it loads in the editor. Needs
// the engine host's bundles and device; each answer is kept, so a failing file is tried (and
// reported on "error" by its bundle) once.
class BundleAssetProbe : public AssetProbe {
public:
    std::optional<std::string> failure(AssetKind kind, const std::string& file) override;

private:
    std::map<std::pair<AssetKind, std::string>, std::optional<std::string>> answers_;
};

} // namespace trelis
