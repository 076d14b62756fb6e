#pragma once

#include "editor/world/LinkPlacement.h"

#include <optional>
#include <string>

namespace trelis {

class OpenTagIndex;
class ScreenProjection;
class StaticClass;
struct TagSlot;

// A new static's snap onto an open tag of the level: the open tag, the new static's tag that
// joins it, and where linking the two puts the new static.
struct JointSnap {
    TagSlot* target;
    std::string tagName;
    LinkPlacement placement;
    float pixels;
};

// Where a static of the class, placed at follow (its world matrix as it follows the pointer),
// snaps: of its tags whose viewport point comes within the distance of an open tag, the one
// nearest to its open tag; the static then goes where linking that tag onto the open tag
// (the open side keeping its flips, the new side unflipped) would put it. Nothing when no tag
// comes near one or no placement exists.
std::optional<JointSnap> findJointSnap(const StaticClass& staticClass, const math::Matrix& follow,
                                       const OpenTagIndex& openTags,
                                       const ScreenProjection& projection, float pixels);

} // namespace trelis
