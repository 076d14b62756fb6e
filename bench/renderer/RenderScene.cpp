/*
 * Lays mesh parts out on a near-square grid, points a camera down at them and draws them frame by
 * frame. The constructor enables the list, adds the pieces and then aims the camera from the
 * grid's size. Components hold pointers into their Piece, so each Piece stays at one heap address
 * and its part is disabled before it is freed. A frame runs the visibility step, then the render
 * pass, between the target's begin and end; countDraws wraps one such frame in a listener.
 */
#include "bench/renderer/RenderScene.h"

#include "bench/renderer/DrawCounter.h"
#include "renderer/EffectParameterNames.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

namespace trelis::bench {

namespace {

namespace name = effectParameter;

// The kit's straight road: 8 x 8, from x = -4 to 4 and z = 0 to 8, its three subsets drawn
// with these textures.
constexpr float pieceSize = 8;
constexpr const char* meshName = "road_straight.x";
constexpr const char* subsetTextures[] = {"road.png", "kerb.png", "concrete.png"};
constexpr int subsetCount = static_cast<int>(std::size(subsetTextures));

struct EffectUse {
    const char* effect;
    std::int32_t queue;
};
constexpr EffectUse effectUses[] = {{"lit.fx", 0}, {"textured.fx", 0}, {"glow.fx", 1}};
constexpr int effectCount = static_cast<int>(std::size(effectUses));

constexpr gpu::D3DCOLOR clearColor = 0xff404850u;
constexpr float fieldOfView = std::numbers::pi_v<float> / 3;

} // namespace

RenderScene::RenderScene(gpu::Device& device, const std::string& dataDirectory, int pieceCount,
                         float aspect)
    : renderer_(device, dataDirectory) {
    try {
        list_.enable();
        target_.setClear(true, gpu::D3DCLEAR_TARGET | gpu::D3DCLEAR_ZBUFFER, clearColor, 1.0f, 0);

        // Smallest column count whose square holds all pieces, at least 1 so that zero pieces do
        // not divide by zero below. For 1000 pieces this gives 32 columns and 1031 / 32 = 32 rows.
        const int columns =
            std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(pieceCount)))));
        const int rows = (pieceCount + columns - 1) / columns;
        // With the room reserved, push_back in addPiece cannot fail once a part is enabled, so
        // release finds every enabled part.
        pieces_.reserve(static_cast<std::size_t>(pieceCount));
        for (int i = 0; i < pieceCount; ++i) {
            addPiece(i, columns);
        }
        aimCamera(columns, rows, aspect);
    } catch (...) {
        // The destructor does not run when the constructor throws, so the pieces added so far are
        // taken out here.
        release();
        throw;
    }
}

RenderScene::~RenderScene() {
    release();
}

void RenderScene::release() {
    for (const auto& piece : pieces_) {
        piece->part->disable();
    }
    pieces_.clear();
    list_.disable();
}

// Piece i lies in column i % columns and row i / columns; effects and subsets take turns
// so that neighbours differ in both.
void RenderScene::addPiece(int index, int columns) {
    auto piece = std::make_unique<Piece>();
    piece->world = math::matrixTranslation(static_cast<float>(index % columns) * pieceSize, 0,
                                           static_cast<float>(index / columns) * pieceSize);
    // Around the neutral 0.5 the effects double, each piece a little different.
    piece->tint = {0.4f + 0.05f * static_cast<float>(index % 5), 0.5f,
                   0.6f - 0.05f * static_cast<float>(index % 7), 1.0f};
    piece->cullMode = gpu::D3DCULL_CCW;

    // The effect changes with each index, the subset with every third: piece 4 gets effect 1 and
    // subset 1, and the nine pairs repeat from piece 9.
    const EffectUse& use = effectUses[index % effectCount];
    const int subset = (index / effectCount) % subsetCount;
    piece->part = std::make_unique<MeshRenderComponent>(
        renderer_.meshes().getResource(meshName), subset, use.effect, use.queue, &piece->world);
    piece->part->params().addTexture(name::tBase,
                                     renderer_.textures().getResource(subsetTextures[subset]));
    piece->part->params().addPointer(name::vColor, sizeof piece->tint, &piece->tint);
    piece->part->params().addPointer(name::dwCull, sizeof piece->cullMode, &piece->cullMode);
    list_.addMember(piece->part.get());
    piece->part->enable();
    pieces_.push_back(std::move(piece));
}

// Straight down on the middle of the grid from where the whole grid fills the view.
void RenderScene::aimCamera(int columns, int rows, float aspect) {
    const float width = static_cast<float>(columns) * pieceSize;
    const float depth = static_cast<float>(rows) * pieceSize;
    // The larger of the two needs wins, plus a 5% margin. For 10 x 10 pieces at aspect 4/3: 1.05 *
    // max(40, 30) = 42, so the height is 42 / tan(30 degrees), about 73.
    const float halfHeight = 1.05f * std::max(depth / 2, width / 2 / aspect);
    const float height = halfHeight / std::tan(fieldOfView / 2);

    math::Matrix camera;
    // Rows are the camera's right, up and forward axes, then its position. A piece is centred on
    // its origin in x but starts there in z, so only x loses half a piece.
    camera.setRow3(0, {1, 0, 0});
    camera.setRow3(1, {0, 0, 1});
    camera.setRow3(2, {0, -1, 0});
    camera.setRow3(3, {width / 2 - pieceSize / 2, height, depth / 2});
    RenderCamera& view = renderer_.render().camera();
    view.setCameraMatrix(camera);
    view.setProjection(math::matrixPerspectiveFovLH(fieldOfView, aspect, height / 2, height * 2));
}

void RenderScene::frame() {
    target_.begin();
    try {
        renderer_.visibility().run();
        renderer_.render().render();
    } catch (...) {
        target_.end();
        throw;
    }
    target_.end();
}

std::int64_t RenderScene::countDraws() {
    DrawCounter counter;
    // The counter is a local, so its address must leave every renderable on both the normal and
    // the throwing path.
    const auto detach = [&] {
        for (const auto& piece : pieces_) {
            piece->part->renderable().removeListener(&counter);
        }
    };
    for (const auto& piece : pieces_) {
        piece->part->renderable().addListener(&counter);
    }
    try {
        frame();
    } catch (...) {
        detach();
        throw;
    }
    detach();
    return counter.draws();
}

} // namespace trelis::bench
