#pragma once

#include "tools/kitgen/MeshBuilder.h"

#include <string>

namespace kitgen {

// The ".x" text form of a mesh: one Mesh with positions and triangles, MeshNormals,
// MeshTextureCoords and a MeshMaterialList with one Material per subset.
std::string xFileText(const MeshBuilder& mesh);

} // namespace kitgen
