/*
 * Maps an asset kind to its bundle, asks that bundle for the file, and turns an EBaseError thrown
 * on the way into the text of the answer; no throw means no failure. The kind is part of the cache
 * key, so one file name asked for as a mesh and as a texture gets two separate answers.
 */
#include "editor/checks/BundleAssetProbe.h"

#include "engine/console/EBaseError.h"
#include "resource/CollisionMeshBundle.h"
#include "resource/EffectBundle.h"
#include "resource/MeshBundle.h"
#include "resource/TextureBundle.h"

namespace trelis {

namespace {

template <class Bundle>
std::optional<std::string> loadFailure(const std::string& file, const char* bundleName) {
    Bundle* const bundle = Bundle::pointer();
    // A missing bundle is an answer like any other and is kept too.
    if (!bundle) {
        return std::string("there is no ") + bundleName;
    }
    try {
        bundle->getResource(file);
        return std::nullopt;
    } catch (const EBaseError& error) {
        // An exception of another type passes through failure() before the answer is stored, so
        // nothing is remembered for that file.
        return std::string(error.what());
    }
}

} // namespace

std::optional<std::string> BundleAssetProbe::failure(AssetKind kind, const std::string& file) {
    const auto key = std::make_pair(kind, file);
    if (const auto known = answers_.find(key); known != answers_.end()) {
        return known->second;
    }
    std::optional<std::string> answer;
    switch (kind) {
    case AssetKind::mesh:
        answer = loadFailure<MeshBundle>(file, "mesh bundle");
        break;
    case AssetKind::texture:
        answer = loadFailure<TextureBundle>(file, "texture bundle");
        break;
    case AssetKind::effect:
        answer = loadFailure<EffectBundle>(file, "effect bundle");
        break;
    case AssetKind::collisionMesh:
        answer = loadFailure<CollisionMeshBundle>(file, "collision mesh bundle");
        break;
    }
    answers_.emplace(key, answer);
    return answer;
}

} // namespace trelis
