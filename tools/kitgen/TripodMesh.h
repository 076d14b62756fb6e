#pragma once

#include "tools/kitgen/MeshBuilder.h"

namespace kitgen {

// "tripod.x": three arrows of length 1 along x, y and z, coloured through their texture
// coordinates by the red, green and blue thirds of "rgb.png". One subset.
MeshBuilder tripodMesh();

} // namespace kitgen
