/*
 * Makes the device current, has the bundles create their objects on it, then registers the two
 * contexts; release undoes this in reverse order.
 */
#include "bench/support/BenchRenderer.h"

#include "engine/records/ContextRegistry.h"
#include "engine/records/CurrentDevice.h"

namespace trelis::bench {

// The folder names are appended directly, so dataDirectory must end with a separator.
BenchRenderer::BenchRenderer(gpu::Device& device, const std::string& dataDirectory)
    : textures_(dataDirectory + "tex/"), meshes_(dataDirectory + "mesh/"),
      effects_(dataDirectory + "fx/") {
    setCurrentDevice(&device);
    try {
        textures_.onDeviceCreated();
        meshes_.onDeviceCreated();
        effects_.onDeviceCreated();
        ContextRegistry::instance().set(contextKey::render, &render_);
        ContextRegistry::instance().set(contextKey::vis, &visibility_);
    } catch (...) {
        // No destructor runs after a throw here, so release must also cope with a partly finished
        // setup.
        release();
        throw;
    }
}

BenchRenderer::~BenchRenderer() {
    release();
}

void BenchRenderer::release() {
    ContextRegistry::destroy();
    effects_.onDeviceDeleted();
    meshes_.onDeviceDeleted();
    textures_.onDeviceDeleted();
    setCurrentDevice(nullptr);
}

} // namespace trelis::bench
