/*
 * Projects the class's tags to the viewport as if the static stood at follow, asks the index for
 * the open tag nearest to each and keeps the closest pair that can be linked.
 */
#include "editor/snap/JointSnap.h"

#include "editor/snap/OpenTagIndex.h"
#include "editor/snap/ScreenProjection.h"
#include "game/defs/StaticClass.h"
#include "game/entities/StaticEntity.h"

namespace trelis {

std::optional<JointSnap> findJointSnap(const StaticClass& staticClass, const math::Matrix& follow,
                                       const OpenTagIndex& openTags,
                                       const ScreenProjection& projection, float pixels) {
    std::optional<JointSnap> best;
    for (const auto& [name, tag] : staticClass.tags()) {
        const std::optional<ScreenPoint> point =
            projection.project(math::vec3TransformCoord(tag.matrix.row3(3), follow));
        if (!point)
            continue;
        const std::optional<OpenTagIndex::Hit> hit = openTags.nearest(*point, pixels);
        // On a tie the tag met earlier stays.
        if (!hit || (best && best->pixels <= hit->pixels))
            continue;
        const TagSlot& target = *hit->slot;
        const std::optional<LinkPlacement> placement = linkPlacement(
            target.tag->matrix, target.owner->world(), target.owner->dwCull(),
            {target.flips[0], target.flips[1], target.flips[2]}, tag.matrix, {1.0f, 1.0f, 1.0f});
        // best changes only with a placement, so a close tag that cannot be linked does not shut
        // out a farther one that can.
        if (placement)
            best = JointSnap{hit->slot, name, *placement, hit->pixels};
    }
    return best;
}

} // namespace trelis
