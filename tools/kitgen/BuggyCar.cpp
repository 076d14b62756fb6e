#include "tools/kitgen/BuggyCar.h"

#include "tools/kitgen/KitDimensions.h"

namespace kitgen {

using math::Vector3;

namespace {

const float kWheelRadius = 0.45f;
const float kWheelWidth = 0.35f;
const float kAxleHeight = -1.0f;
const float kTrack = 1.25f;    // wheel centres at x = +-kTrack
const float kWheelBase = 1.3f; // and at z = +-kWheelBase

KitClass body() {
    KitClass c("car_buggy/body");
    addPart(c, "buggy.png", kLitEffect);
    c.mesh.addBox({-0.9f, -1.25f, -1.8f}, {0.9f, -0.8f, 1.6f}, 0.5f);
    c.mesh.addBox({-0.6f, -0.8f, -1.8f}, {0.6f, -0.35f, -0.9f}, 0.5f);
    // The nose slopes down towards the front bumper.
    const float z0 = 1.6f;
    const float z1 = 2.2f;
    c.mesh.addQuad(
        {{{-0.9f, -0.8f, z0}, {0.9f, -0.8f, z0}, {0.8f, -1.05f, z1}, {-0.8f, -1.05f, z1}}},
        {{{0, 0}, {0.9f, 0}, {0.85f, 0.3f}, {0.05f, 0.3f}}}, {0, 1, 0.4f});
    c.mesh.addQuad(
        {{{-0.8f, -1.05f, z1}, {0.8f, -1.05f, z1}, {0.8f, -1.25f, z1}, {-0.8f, -1.25f, z1}}},
        {{{0, 0.3f}, {0.8f, 0.3f}, {0.8f, 0.4f}, {0, 0.4f}}}, {0, 0, 1});
    c.mesh.addQuad(
        {{{-0.9f, -1.25f, z0}, {0.9f, -1.25f, z0}, {0.8f, -1.25f, z1}, {-0.8f, -1.25f, z1}}},
        {{{0, 0.4f}, {0.9f, 0.4f}, {0.85f, 0.5f}, {0.05f, 0.5f}}}, {0, -1, 0});
    for (float side : {-1.0f, 1.0f}) {
        c.mesh.addQuad({{{side * 0.9f, -0.8f, z0},
                         {side * 0.8f, -1.05f, z1},
                         {side * 0.8f, -1.25f, z1},
                         {side * 0.9f, -1.25f, z0}}},
                       {{{0, 0.5f}, {0.3f, 0.62f}, {0.3f, 0.72f}, {0, 0.72f}}}, {side, 0, 0});
    }

    addPart(c, "metal.png", kLitEffect);
    const float t = 0.05f;
    for (const auto& [z, top] : {std::pair{0.5f, 0.2f}, std::pair{-0.7f, 0.35f}}) {
        for (float x : {-0.7f, 0.7f}) {
            c.mesh.addBox({x - t, -0.8f, z - t}, {x + t, top, z + t}, 2.0f);
        }
        c.mesh.addBox({-0.7f - t, top, z - t}, {0.7f + t, top + 2 * t, z + t}, 2.0f);
    }
    for (float x : {-0.7f, 0.7f}) {
        c.mesh.addBox({x - t, 0.2f, -0.7f}, {x + t, 0.3f, 0.5f}, 2.0f);
    }
    c.mesh.addBox({-1.0f, -1.15f, 2.2f}, {1.0f, -1.0f, 2.3f}, 2.0f);
    c.mesh.addBox({-1.0f, -1.15f, -1.95f}, {1.0f, -1.0f, -1.8f}, 2.0f);
    for (float z : {-kWheelBase, kWheelBase}) {
        c.mesh.addBox({-kTrack, kAxleHeight - 0.04f, z - 0.04f},
                      {kTrack, kAxleHeight + 0.04f, z + 0.04f}, 2.0f);
    }
    c.colliders = {boxCollider({2.0f, 0.5f, 4.0f}, {0, -1.25f, 0}),
                   boxCollider({1.6f, 1.2f, 1.4f}, {0, -0.8f, -0.1f})};
    return c;
}

KitClass wheel(const char* name) {
    KitClass c(std::string("car_buggy/") + name);
    addPart(c, "tyre.png", kLitEffect);
    // Built around the y axis, then turned so the axle runs along x.
    c.mesh.addTube({0, -kWheelWidth / 2, 0}, kWheelRadius, kWheelRadius, kWheelWidth, 20, 1.0f,
                   0.0f);
    addPart(c, "rim.png", kLitEffect);
    c.mesh.addDisc({0, kWheelWidth / 2, 0}, 0.0f, kWheelRadius, 20, true);
    c.mesh.addDisc({0, -kWheelWidth / 2, 0}, 0.0f, kWheelRadius, 20, false);
    math::Matrix toAxleX;
    toAxleX.setRow3(0, {0, -1, 0});
    toAxleX.setRow3(1, {1, 0, 0});
    c.mesh.transformVertices(0, toAxleX);
    c.colliders = {sphereCollider(kWheelRadius, {0, 0, 0})};
    return c;
}

} // namespace

KitCar buggyCar() {
    KitCar car{"buggy",
               body(),
               {wheel(kWheelNames[0]), wheel(kWheelNames[1]), wheel(kWheelNames[2]),
                wheel(kWheelNames[3])},
               {},
               {}};
    const std::array<Vector3, 4> corners = {
        Vector3{kTrack, kAxleHeight, kWheelBase}, Vector3{-kTrack, kAxleHeight, kWheelBase},
        Vector3{kTrack, kAxleHeight, -kWheelBase}, Vector3{-kTrack, kAxleHeight, -kWheelBase}};
    for (std::size_t i = 0; i < 4; ++i) {
        car.bodyTags.push_back({kCornerTagNames[i], corners[i], {}});
        car.wheelTags.push_back({kCornerTagNames[i], {0, 0, 0}, {}});
    }
    return car;
}

} // namespace kitgen
