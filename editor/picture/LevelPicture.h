#pragma once

#include "editor/picture/OpenedLevel.h"
#include "engine/records/FrameStep.h"
#include "game/level/LevelRecords.h"
#include "platform/gpu/Image.h"
#include "platform/math/Vector3.h"

namespace trelis {

class OffscreenHost;

// A level drawn through the engine's own renderer into a picture, with no display: the
// records loaded into the database's level as the editor opens them, seen through the
// editor's camera and clear pass on an OffscreenHost, without hover tints or tag tripods.
//
//   auto offscreen = OffscreenHost::start(800, 600, error);
//   LevelPicture picture(*offscreen, readLevel(path));
//   picture.frameWholeLevel();
//   picture.draw().savePng("level.png");
class LevelPicture : private FrameStep {
public:
    // Opens the records with its own frame step on the host, which must outlive the picture.
    LevelPicture(OffscreenHost& offscreen, const LevelRecords& records);
    LevelPicture(const LevelPicture&) = delete;
    LevelPicture& operator=(const LevelPicture&) = delete;
    // Takes its step off the host; the opened level goes.
    ~LevelPicture() override;

    // Frames every static and thing from above at an angle, from the level's -z side.
    void frameWholeLevel();
    // Puts the camera at eye looking at target, y up, drawing from the near distance on.
    void lookAt(const math::Vector3& eye, const math::Vector3& target, float nearDistance = 1.0f);

    // Draws a frame; an empty picture when it failed.
    gpu::Image draw();

private:
    // The controller's frame step, then the projection for the picture's size and depth.
    void run() override;
    float aspectRatio() const;

    OffscreenHost& offscreen_;
    OpenedLevel opened_;
    float nearDistance_ = 1.0f;
    float farDistance_ = 500.0f;
};

} // namespace trelis
