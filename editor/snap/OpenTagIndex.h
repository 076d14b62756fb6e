#pragma once

#include "editor/snap/ScreenProjection.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace trelis {

class EntityContainer;
struct TagSlot;

// The open tags (slots without a peer) of a level's statics by where they show in the
// viewport, bucketed in square cells of the snapping distance: finding the tags near a point
// reads the nine cells around it, never the whole level. Built once per drag (the camera does
// not move during one); tags behind the camera are left out.
class OpenTagIndex {
public:
    struct Hit {
        TagSlot* slot;
        float pixels;
    };

    OpenTagIndex(const EntityContainer& statics, const ScreenProjection& projection,
                 float cellPixels);

    // The open tag nearest to the point within the distance (at most the cell size), or
    // nothing. Of tags at the same distance, the first by static name and slot order.
    std::optional<Hit> nearest(ScreenPoint point, float withinPixels) const;

    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        TagSlot* slot;
        ScreenPoint point;
    };

    std::int64_t cellOf(float x, float y, int dx, int dy) const;

    float cell_;
    std::vector<Entry> entries_;
    std::unordered_map<std::int64_t, std::vector<std::uint32_t>> cells_;
};

} // namespace trelis
