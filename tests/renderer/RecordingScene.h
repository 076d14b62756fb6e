#pragma once

#include "engine/records/ContextRegistry.h"
#include "platform/fx/recording/EffectCallLog.h"
#include "renderer/MeshRenderComponent.h"
#include "renderer/RenderContext.h"
#include "renderer/RenderList.h"
#include "renderer/VisibilityContext.h"
#include "resource/EffectBundle.h"
#include "resource/MeshBundle.h"
#include "resource/TextureBundle.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/RecordedDevice.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A recording device with a depth buffer made current (see RecordedDevice), the bundles
// of the renderer's fixture data (tests/fixtures/RenderContext: fx/, mesh/, tex/) created
// on it, and the render and visibility contexts registered as "render" and "vis".
class RecordingScene : public ::testing::Test {
protected:
    RecordingScene() {
        textures.onDeviceCreated();
        meshes.onDeviceCreated();
        effects.onDeviceCreated();
        trelis::ContextRegistry::instance().set(trelis::contextKey::render, &render);
        trelis::ContextRegistry::instance().set(trelis::contextKey::vis, &visibility);
        list.enable();
    }

    ~RecordingScene() override {
        trelis::ContextRegistry::destroy();
        textures.onDeviceDeleted();
        meshes.onDeviceDeleted();
        effects.onDeviceDeleted();
    }

    static std::string directory(const std::string& kind) {
        return std::string(TAMBLO_FIXTURES_DIR) + "/RenderContext/" + kind + "/";
    }

    // The texts of the calls since the last clear that the patterns name, in order.
    // An effect's SetValue shows only the parameter's name: "Effect#2.SetValue(mWorld)".
    std::vector<std::string> calls(const std::vector<std::string>& patterns) {
        std::vector<std::string> texts;
        for (const auto& call : backend.log().calls()) {
            for (const auto& pattern : patterns) {
                if (!call.matches(pattern)) {
                    continue;
                }
                if (call.name == "SetValue" && !call.arguments.empty()) {
                    texts.push_back(call.object + ".SetValue(" + call.arguments.front() + ")");
                } else {
                    texts.push_back(call.text());
                }
                break;
            }
        }
        return texts;
    }

    // An active mesh render component for one of the three subsets of subsets.x, a
    // member of the scene's render list, its "mWorld" pointing at the scene's world.
    trelis::MeshRenderComponent& component(std::int32_t subset, const std::string& effect,
                                           std::int32_t priority) {
        components_.push_back(std::make_unique<trelis::MeshRenderComponent>(
            meshes.getResource("subsets.x"), subset, effect, priority, &world));
        trelis::MeshRenderComponent& made = *components_.back();
        list.addMember(&made);
        made.enable();
        return made;
    }

    // The draw call of a subset of subsets.x (two faces and four vertices each).
    static std::string drawOf(std::int32_t subset) {
        return "DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, " + std::to_string(4 * subset) +
               ", 4, " + std::to_string(6 * subset) + ", 2)";
    }

    // The visibility step, then a render pass.
    void pass() {
        visibility.run();
        render.render();
    }

    testsupport::ConsoleCapture resourceLines{"resource", "error"};

private:
    testsupport::RecordedDevice recorded_{true};

protected:
    gpu::recording::RecordingBackend& backend = recorded_.backend;
    gpu::recording::RecordingDevice* const device = recorded_.device;

private:
    fx::recording::EffectCallLog effectCalls_{device};

protected:
    trelis::TextureBundle textures{directory("tex")};
    trelis::MeshBundle meshes{directory("mesh")};
    trelis::EffectBundle effects{directory("fx")};
    trelis::RenderContext render{effects};
    trelis::VisibilityContext visibility;
    math::Matrix world;
    trelis::RenderList list;

private:
    std::vector<std::unique_ptr<trelis::MeshRenderComponent>> components_;
};
