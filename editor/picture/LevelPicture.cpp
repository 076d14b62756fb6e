/*
 * Stands in for the editor's controller as the host's frame step, so that each frame runs the
 * controller and then sets a projection fitted to the picture. The framing methods move the camera
 * at once but only store the near and far distances, which run() applies in the next frame. A
 * caller therefore frames first and draws afterwards.
 */
#include "editor/picture/LevelPicture.h"

#include "editor/controller/ViewCamera.h"
#include "editor/world/Level.h"
#include "host/OffscreenHost.h"
#include "platform/math/CameraLookingAt.h"
#include "renderer/RenderList.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace trelis {

namespace {

// The editor's lens.
constexpr float fieldOfView = 0.3f * std::numbers::pi_v<float>;
// Room around the placements for the pieces' own size.
constexpr float pieceReach = 8.0f;

} // namespace

LevelPicture::LevelPicture(OffscreenHost& offscreen, const LevelRecords& records)
    : offscreen_(offscreen), opened_(offscreen.host(), records) {
    opened_.controller().setMode(EditorController::linkMode);
    opened_.controller().overlayList()->setEnabled(false);
    // opened_ has attached its own controller to the host by now. This object takes that place,
    // and run() calls the controller in turn.
    offscreen_.host().setController(this);
}

LevelPicture::~LevelPicture() {
    // Runs before opened_ is destroyed, so the host holds no pointer to this object while the
    // level goes. OpenedLevel then finds that the host's step is not its controller and leaves it
    // alone.
    offscreen_.host().setController(nullptr);
}

void LevelPicture::frameWholeLevel() {
    // The box starts inside out, so the first finite position sets both corners.
    math::Vector3 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                      std::numeric_limits<float>::max()};
    math::Vector3 high = -low;
    bool any = false;
    Level& level = opened_.level();
    level.update();
    for (const EntityContainer* container : {&level.statics(), &level.things()}) {
        for (const auto& [name, entity] : container->entries()) {
            const math::Vector3 p = entity->world().row3(3);
            // One infinite or NaN position would spoil the centre and radius for the whole level.
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
                continue;
            }
            low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
            any = true;
        }
    }
    // Without a usable position the corners still hold the extreme values; a point at the origin
    // gives a radius of 8.
    if (!any) {
        low = high = {0, 0, 0};
    }
    const math::Vector3 centre = (low + high) * 0.5f;
    const float radius = math::length(high - low) * 0.5f + pieceReach;
    // Far enough for the level's extent to fit the narrower of the two angles.
    const float aspect = aspectRatio();
    // The lens angle of 54 degrees is the vertical one. At an aspect of 4:3 the width is wider and
    // half the angle is 27 degrees; at 1:2 the width decides, with about 14.3.
    const float halfAngle =
        std::min(fieldOfView, 2.0f * std::atan(std::tan(fieldOfView / 2) * aspect)) / 2.0f;
    const float distance = radius / std::tan(halfAngle);
    const math::Vector3 from = math::vec3Normalize({-0.35f, 1.0f, -1.0f});
    lookAt(centre + from * distance, centre);
    // Has to follow lookAt(), which sets a depth of its own.
    farDistance_ = distance + 2.0f * radius;
}

void LevelPicture::lookAt(const math::Vector3& eye, const math::Vector3& target,
                          float nearDistance) {
    // The far distance stays at 500 up to 242 from the target; at 300 it is 2 * 300 + 16 = 616.
    nearDistance_ = nearDistance;
    opened_.controller().camera()->setLocal(math::cameraLookingAt(eye, target));
    // The editor's depth, or deep enough for as much again beyond the target.
    farDistance_ = std::max(500.0f, 2.0f * math::length(target - eye) + 2.0f * pieceReach);
}

gpu::Image LevelPicture::draw() {
    // The first frame aims the pick ray and updates the level; the second shows it settled.
    offscreen_.renderFrame();
    return offscreen_.renderFrame();
}

void LevelPicture::run() {
    opened_.controller().run();
    // Set after the controller's step, so this projection is the one that holds for the frame.
    opened_.controller().camera()->setProjection(fieldOfView, aspectRatio(), nearDistance_,
                                                 farDistance_);
}

float LevelPicture::aspectRatio() const {
    const int height = offscreen_.window().pixelHeight();
    // A window without height counts as square, which avoids a division by zero.
    return height > 0 ? float(offscreen_.window().pixelWidth()) / float(height) : 1.0f;
}

} // namespace trelis
