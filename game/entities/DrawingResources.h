#pragma once

#include "platform/asset/Mesh.h"
#include "platform/gpu/Texture.h"
#include "resource/ResourceProxy.h"

#include <string>

namespace trelis {

// The meshes and textures entities draw with, from the process-wide bundles. A file that
// cannot be loaded has been reported on "error" by its bundle; a proxy that never holds
// anything takes its place, so the entity is made all the same and that drawing shows
// nothing. Throws trelis::EDXError when the bundle itself does not exist.
ResourceProxy<asset::Mesh>* meshOrNothing(const std::string& name);
const ResourceProxy<gpu::Texture>* textureOrNothing(const std::string& name);

} // namespace trelis
