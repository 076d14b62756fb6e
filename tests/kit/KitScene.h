#pragma once

#include "platform/asset/Mesh.h"
#include "platform/fx/Effect.h"
#include "platform/fx/EffectPool.h"
#include "platform/gpu/Device.h"
#include "platform/gpu/Ref.h"
#include "platform/gpu/Texture.h"
#include "platform/gpu/VertexDeclaration.h"
#include "platform/math/Matrix.h"
#include "platform/math/Vector4.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kittest {

// Draws kit classes on a device the way the engine does: each part of a class draws its subset
// of the class mesh with its effect and texture, given the entity's world matrix, tint and cull
// mode; the camera reaches every effect through the pool's shared parameters of "_global.fx".
// Meshes, textures and effects are loaded from the data folder on first use.
class KitScene {
public:
    struct Part {
        std::string texture;
        std::string fx;
    };

    KitScene(gpu::Device& device, std::string dataDirectory);
    ~KitScene();
    KitScene(const KitScene&) = delete;
    KitScene& operator=(const KitScene&) = delete;

    // Sets the camera on "_global.fx" and applies its first pass; end() ends it.
    void begin(const math::Matrix& camera, const math::Matrix& projection);
    void draw(const std::string& className, const std::vector<Part>& parts,
              const math::Matrix& world, const math::Vector4& colour, int cullMode);
    void end();

    // Every load or draw failure so far, one line each; empty when all went well.
    const std::string& failures() const { return failures_; }

private:
    struct Releasing {
        template <class T> void operator()(T* object) const { object->Release(); }
    };
    struct LoadedMesh {
        std::unique_ptr<asset::Mesh, Releasing> mesh;
        gpu::Ref<gpu::VertexDeclaration> declaration;
    };

    fx::Effect* effect(const std::string& name);
    gpu::Texture* texture(const std::string& name);
    LoadedMesh* mesh(const std::string& className);
    void drawSubset(LoadedMesh& mesh, std::uint32_t subset);
    void fail(const std::string& line) { failures_ += line + "\n"; }

    gpu::Device& device_;
    std::string data_;
    std::unique_ptr<fx::EffectPool, Releasing> pool_;
    std::map<std::string, std::unique_ptr<fx::Effect, Releasing>> effects_;
    std::map<std::string, gpu::Ref<gpu::Texture>> textures_;
    std::map<std::string, LoadedMesh> meshes_;
    fx::Effect* global_ = nullptr;
    std::string failures_;
};

} // namespace kittest
