#pragma once

#include "platform/asset/MeshGeometry.h"

#include <string>

namespace asset::reference {

// The ".x" files as Assimp 5.2 reads them, the way the loader read them before
// it had its own reader: the comparison the loader's results must match.
gpu::HRESULT readWithAssimp(const std::string& path, MeshGeometry& out);

} // namespace asset::reference
