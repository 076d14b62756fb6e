/*
 * Looks up meshes and textures in their bundles and puts an empty proxy in place of one that fails
 * to load, so callers need no error path for a single file.
 */
#include "game/entities/DrawingResources.h"

#include "engine/console/EDXError.h"
#include "resource/MeshBundle.h"
#include "resource/TextureBundle.h"

namespace trelis {

namespace {

// E_FAIL: the failure has no call of its own to report.
constexpr std::int32_t failedResult = static_cast<std::int32_t>(0x80004005);

template <class Bundle>
typename Bundle::Proxy* resourceOrNothing(const std::string& name, const char* missingBundle) {
    // One per bundle type, shared by all failed lookups; being static, it outlives the entities
    // that point to it.
    static typename Bundle::Proxy nothing;
    Bundle* const bundle = Bundle::pointer();
    // Tested outside the try, so that the catch below does not swallow this error.
    if (!bundle) {
        throwDXError(failedResult, missingBundle);
    }
    try {
        return bundle->getResource(name);
    } catch (const EDXError&) {
        return &nothing;
    }
}

} // namespace

ResourceProxy<asset::Mesh>* meshOrNothing(const std::string& name) {
    return resourceOrNothing<MeshBundle>(name, "no mesh bundle");
}

const ResourceProxy<gpu::Texture>* textureOrNothing(const std::string& name) {
    return resourceOrNothing<TextureBundle>(name, "no texture bundle");
}

} // namespace trelis
