#pragma once

#include "platform/gpu/Image.h"

#include <string>

namespace trelis {

class OffscreenHost;

// A picture of one static or thing class alone, drawn through the engine's own renderer on an
// OffscreenHost: one piece of the class at the origin, unflipped, seen from above at an angle
// with its mesh's bounding sphere filling the picture. A class that cannot be shown (unknown,
// without parts, its mesh or an effect not loading, nothing drawn) gives no picture and the
// reason instead.
//
//   auto offscreen = OffscreenHost::start(96, 96, error);
//   ClassThumbnail thumbnail(*offscreen, ClassThumbnail::Kind::staticClass, "road_straight");
//   if (thumbnail.error().empty()) thumbnail.picture().savePng("road_straight.png");
class ClassThumbnail {
public:
    enum class Kind { staticClass, thingClass };

    // Draws the picture at once; the level it opens for that is gone when this returns.
    ClassThumbnail(OffscreenHost& offscreen, Kind kind, const std::string& className);

    const gpu::Image& picture() const { return picture_; }
    // Empty when the picture was drawn.
    const std::string& error() const { return error_; }

private:
    void draw(OffscreenHost& offscreen, Kind kind, const std::string& className);

    gpu::Image picture_;
    std::string error_;
};

} // namespace trelis
