#pragma once

#include "tests/support/ConsoleCapture.h"
#include "tests/support/RecordedDevice.h"

#include "engine/records/ContextRegistry.h"
#include "engine/records/FrameClock.h"
#include "game/collision/CollisionContext.h"
#include "game/collision/SphereColliderDef.h"
#include "game/defs/MeshClass.h"
#include "game/defs/StaticClass.h"
#include "platform/fx/recording/EffectCallLog.h"
#include "renderer/RenderContext.h"
#include "renderer/RenderList.h"
#include "renderer/VisibilityContext.h"
#include "resource/CollisionMeshBundle.h"
#include "resource/EffectBundle.h"
#include "resource/MeshBundle.h"
#include "resource/TextureBundle.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// What the engine host provides while entities live, on a recording device with a depth
// buffer made current (see RecordedDevice): the process-wide texture, mesh, effect and
// collision mesh bundles (textures and effects of the bundled kit, meshes of
// tests/fixtures/MeshEntity: crate.x with three subsets and tripod.x), the render,
// visibility and collision contexts, and the frame clock. It also holds the level's render
// list and the editor's overlay list, both active. The render camera stands 50 units back on
// the z axis looking at the origin with a wide view, so what the tests place near the origin
// is in view and drawn. Checks on the way out that nothing made on the device is left and that
// the collision space is empty.
class EntityScene : public ::testing::Test {
protected:
    EntityScene() {
        trelis::TextureBundle::create(TAMBLO_SOURCE_DIR "/data/tex/").onDeviceCreated();
        trelis::MeshBundle::create(TAMBLO_FIXTURES_DIR "/MeshEntity/mesh/").onDeviceCreated();
        trelis::EffectBundle::create(TAMBLO_SOURCE_DIR "/data/fx/").onDeviceCreated();
        trelis::CollisionMeshBundle::create(TAMBLO_FIXTURES_DIR "/MeshEntity/mesh/");
        render = std::make_unique<trelis::RenderContext>(*trelis::EffectBundle::pointer());
        render->camera().setCameraMatrix(math::matrixTranslation(0, 0, -50));
        render->camera().setProjection(math::matrixPerspectiveFovLH(2.5f, 1.0f, 1.0f, 500.0f));
        auto& registry = trelis::ContextRegistry::instance();
        registry.set(trelis::contextKey::render, render.get());
        registry.set(trelis::contextKey::vis, &visibility);
        registry.set(trelis::contextKey::coll, &collision);
        trelis::FrameClock::destroy();
        levelList.enable();
        overlayList.enable();
    }

    ~EntityScene() override {
        overlayList.disable();
        levelList.disable();
        EXPECT_EQ(dSpaceGetNumGeoms(collision.space()), 0);
        trelis::ContextRegistry::destroy();
        render.reset();
        // A test may have taken a bundle away.
        for (trelis::DeviceResource* bundle : std::initializer_list<trelis::DeviceResource*>{
                 trelis::TextureBundle::pointer(), trelis::MeshBundle::pointer(),
                 trelis::EffectBundle::pointer()}) {
            if (bundle) {
                bundle->onDeviceDeleted();
            }
        }
        trelis::TextureBundle::destroy();
        trelis::MeshBundle::destroy();
        trelis::EffectBundle::destroy();
        trelis::CollisionMeshBundle::destroy();
        trelis::FrameClock::destroy();
    }

    // The visibility step and a render pass, as the camera's portal runs them, after the
    // frame clock has moved on to the next frame.
    void pass() {
        visibility.setCurrent(visibility.group(0));
        visibility.run();
        render->render();
    }

    // A class drawn with the given parts, colliding as one sphere (so no collision mesh is read).
    static std::unique_ptr<trelis::MeshClass> thingClass(const std::string& name,
                                                         std::vector<trelis::MeshPart> parts) {
        auto made = std::make_unique<trelis::MeshClass>(name);
        made->appendParts(std::move(parts));
        made->appendColliders(sphereCollider());
        return made;
    }
    static std::unique_ptr<trelis::StaticClass>
    staticClass(const std::string& name, std::vector<trelis::MeshPart> parts,
                const std::vector<std::string>& tagNames) {
        auto made = std::make_unique<trelis::StaticClass>(name);
        made->appendParts(std::move(parts));
        made->appendColliders(sphereCollider());
        float offset = 0.0f;
        for (const std::string& tagName : tagNames) {
            made->addTag({tagName, math::matrixTranslation(offset, 0.0f, 8.0f)});
            offset += 1.0f;
        }
        return made;
    }

    testsupport::ConsoleCapture console{"error"};

private:
    static trelis::ColliderList sphereCollider() {
        trelis::ColliderList colliders;
        colliders.push_back(
            std::make_unique<trelis::SphereColliderDef>(1.0f, math::Vector3{0.0f, 1.0f, 0.0f}));
        return colliders;
    }

    testsupport::RecordedDevice recorded_{true};

protected:
    gpu::recording::RecordingBackend& backend = recorded_.backend;
    gpu::Device* const device = recorded_.device;

private:
    fx::recording::EffectCallLog effectCalls_{device};

protected:
    std::unique_ptr<trelis::RenderContext> render;
    trelis::VisibilityContext visibility;
    trelis::CollisionContext collision;
    trelis::RenderList levelList;
    trelis::RenderList overlayList;
};
