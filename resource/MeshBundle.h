#pragma once

#include "engine/records/ProcessWide.h"
#include "platform/asset/Mesh.h"
#include "resource/FileObjectBundle.h"

#include <string>

namespace trelis {

// Drawable meshes read from ".x" files onto the current device (managed
// pool), kept exactly as loaded: the file's vertex layout and order, subsets
// and attribute table. The materials the file names are not used.
class MeshBundle : public FileObjectBundle<asset::Mesh>, public ProcessWide<MeshBundle> {
public:
    explicit MeshBundle(std::string directory);

protected:
    // "mesh loaded '<name>'" on "resource", or "failed to load mesh '<name>'"
    // on "error" and raised.
    asset::Mesh* loadObject(const std::string& name) override;
};

} // namespace trelis
