#pragma once

#include "editor/picture/ClassThumbnail.h"

#include <filesystem>
#include <string>

namespace trelis {

class MeshClass;

// The name a class's thumbnail is cached under: 16 hex digits of a 64-bit hash of what the
// picture is drawn from, the class's kind, name and parts (texture, effect, layer) and the
// contents of the files they use in the data folder: mesh/NAME.x, each part's texture in tex/
// and effect in fx/, and fx/_global.fx. A missing file counts as such, so the key changes
// when it appears. Contents rather than size and time: a file written again unchanged (a
// checkout, a copy) keeps its key, and an edit within the same second still changes it.
std::string classThumbnailKey(ClassThumbnail::Kind kind, const MeshClass& meshClass,
                              const std::filesystem::path& dataFolder);

} // namespace trelis
