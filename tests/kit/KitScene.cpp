/*
 * Draws mesh classes part by part, loading each asset by name on first use and collecting failures
 * as text instead of throwing. Callers put their draw() calls between begin() and end(). begin()
 * writes the camera into "_global.fx" and leaves that effect open; draw() then runs each part's
 * own effect around one subset of the mesh. Failed loads are cached too, so a broken asset is
 * reported once and not tried again.
 */
#include "KitScene.h"

#include "platform/asset/CreateTexture.h"
#include "platform/asset/LoadMesh.h"
#include "platform/fx/Buffer.h"
#include "platform/fx/CreateEffect.h"

namespace kittest {

KitScene::KitScene(gpu::Device& device, std::string dataDirectory)
    : device_(device), data_(std::move(dataDirectory)) {
    fx::EffectPool* pool = nullptr;
    if (fx::createEffectPool(&pool) != gpu::D3D_OK) {
        fail("no effect pool");
    }
    // Takes over the reference. After a failure this stores null, and effects are then created
    // without a pool.
    pool_.reset(pool);
}

KitScene::~KitScene() = default;

fx::Effect* KitScene::effect(const std::string& name) {
    auto found = effects_.find(name);
    if (found != effects_.end()) {
        return found->second.get();
    }
    const std::string path = data_ + "fx/" + name;
    fx::Effect* created = nullptr;
    fx::Buffer* messages = nullptr;
    const gpu::HRESULT hr =
        fx::createEffectFromFile(&device_, path.c_str(), pool_.get(), &created, &messages);
    // Messages can accompany a successful compile, so warnings count as failures too. The buffer
    // is a plain pointer and has to be released here.
    if (messages) {
        fail(name + ": " + static_cast<const char*>(messages->GetBufferPointer()));
        messages->Release();
    }
    if (hr == gpu::D3D_OK) {
        fx::D3DXHANDLE technique = nullptr;
        // Starting from null gives the first technique that the device can run.
        if (created->FindNextValidTechnique(nullptr, &technique) != gpu::D3D_OK || !technique) {
            fail(name + ": no valid technique");
        } else {
            created->SetTechnique(technique);
        }
    } else {
        fail(name + ": does not compile");
    }
    // Stored even when null, so the next request for this name returns null without compiling
    // again. The map now owns the reference.
    return effects_.emplace(name, created).first->second.get();
}

gpu::Texture* KitScene::texture(const std::string& name) {
    auto found = textures_.find(name);
    if (found == textures_.end()) {
        const std::string path = data_ + "tex/" + name;
        gpu::Ref<gpu::Texture> loaded;
        if (asset::createTextureFromFileEx(&device_, path.c_str(), asset::D3DX_DEFAULT,
                                           asset::D3DX_DEFAULT, 0, 0, gpu::D3DFMT_UNKNOWN,
                                           gpu::D3DPOOL_MANAGED, asset::D3DX_DEFAULT,
                                           asset::D3DX_DEFAULT, 0, loaded.put()) != gpu::D3D_OK) {
            // The empty reference is still cached below, and the part is then drawn with a null
            // texture.
            fail(name + ": texture does not load");
        }
        found = textures_.emplace(name, std::move(loaded)).first;
    }
    return found->second.get();
}

KitScene::LoadedMesh* KitScene::mesh(const std::string& className) {
    auto found = meshes_.find(className);
    if (found == meshes_.end()) {
        const std::string path = data_ + "mesh/" + className + ".x";
        LoadedMesh loaded;
        asset::Mesh* created = nullptr;
        if (asset::loadMeshFromX(path.c_str(), asset::D3DXMESH_MANAGED, &device_, &created) !=
            gpu::D3D_OK) {
            fail(className + ".x: mesh does not load");
        } else {
            loaded.mesh.reset(created);
            // Sized for the longest declaration allowed, since GetDeclaration does not take a
            // length.
            gpu::D3DVERTEXELEMENT9 elements[asset::MAX_FVF_DECL_SIZE];
            created->GetDeclaration(elements);
            device_.CreateVertexDeclaration(elements, loaded.declaration.put());
        }
        found = meshes_.emplace(className, std::move(loaded)).first;
    }
    // An entry without a mesh marks an earlier failure. The returned pointer stays valid as more
    // meshes load, because std::map does not move its elements.
    return found->second.mesh ? &found->second : nullptr;
}

void KitScene::begin(const math::Matrix& camera, const math::Matrix& projection) {
    global_ = effect("_global.fx");
    if (!global_) {
        return;
    }
    // The camera matrix places the camera in the world, so the view is its inverse and the eye is
    // its fourth row. An unrotated camera at (0, 2, -5) gives that eye and a view that translates
    // by (0, -2, 5). A matrix without an inverse falls back to a default one.
    const math::Matrix view = math::matrixInverse(camera).value_or(math::Matrix{});
    const math::Vector3 eye = camera.row3(3);
    global_->SetValue(global_->GetParameterByName(nullptr, "mView"), view.data(), sizeof view);
    global_->SetValue(global_->GetParameterByName(nullptr, "mProjection"), projection.data(),
                      sizeof projection);
    global_->SetValue(global_->GetParameterByName(nullptr, "vEye"), &eye, sizeof eye);
    std::uint32_t passes = 0;
    global_->Begin(&passes, 0);
    global_->Pass(0);
}

void KitScene::end() {
    // Null when begin() was not called or could not load the effect, in which case nothing was
    // opened.
    if (global_) {
        global_->End();
    }
}

void KitScene::drawSubset(LoadedMesh& loaded, std::uint32_t subset) {
    std::uint32_t count = 0;
    // The first call only asks for the number of ranges; the second fills the table.
    loaded.mesh->GetAttributeTable(nullptr, &count);
    std::vector<asset::D3DXATTRIBUTERANGE> table(count);
    loaded.mesh->GetAttributeTable(table.data(), &count);
    // The subset is used as a position in the table: with three ranges, 0 to 2 are valid.
    if (subset >= count) {
        fail("subset " + std::to_string(subset) + " missing");
        return;
    }
    const asset::D3DXATTRIBUTERANGE& range = table[subset];
    // These references release the buffers on return, including after a failed draw.
    gpu::Ref<gpu::VertexBuffer> vertices;
    gpu::Ref<gpu::IndexBuffer> indices;
    loaded.mesh->GetVertexBuffer(vertices.put());
    loaded.mesh->GetIndexBuffer(indices.put());
    device_.SetVertexDeclaration(loaded.declaration.get());
    device_.SetIndices(indices.get());
    device_.SetStreamSource(0, vertices.get(), 0, loaded.mesh->GetNumBytesPerVertex());
    // The start is given in indices, three to a face: a range beginning at face 4 starts at index
    // 12.
    if (device_.DrawIndexedPrimitive(gpu::D3DPT_TRIANGLELIST, 0, range.VertexStart,
                                     range.VertexCount, 3 * range.FaceStart,
                                     range.FaceCount) != gpu::D3D_OK) {
        fail("draw failed");
    }
}

void KitScene::draw(const std::string& className, const std::vector<Part>& parts,
                    const math::Matrix& world, const math::Vector4& colour, int cullMode) {
    LoadedMesh* loaded = mesh(className);
    if (!loaded) {
        return;
    }
    // The position in the list picks the subset, so part 0 draws subset 0. A part whose effect is
    // missing is skipped without shifting the others.
    for (std::uint32_t i = 0; i < parts.size(); ++i) {
        fx::Effect* e = effect(parts[i].fx);
        if (!e) {
            continue;
        }
        gpu::Texture* base = texture(parts[i].texture);
        const std::int32_t cull = cullMode;
        // The values are set before Begin, so they are in place when each pass is applied.
        e->SetValue(e->GetParameterByName(nullptr, "mWorld"), world.data(), sizeof world);
        // A texture parameter takes the pointer itself as its value, hence the address and size of
        // the pointer.
        e->SetValue(e->GetParameterByName(nullptr, "tBase"), &base, sizeof base);
        e->SetValue(e->GetParameterByName(nullptr, "vColor"), &colour, sizeof colour);
        e->SetValue(e->GetParameterByName(nullptr, "dwCull"), &cull, sizeof cull);
        std::uint32_t passes = 0;
        e->Begin(&passes, 0);
        // Each pass needs its own draw, so a technique with two passes draws the subset twice.
        for (std::uint32_t p = 0; p < passes; ++p) {
            e->Pass(p);
            drawSubset(*loaded, i);
        }
        e->End();
    }
}

} // namespace kittest
