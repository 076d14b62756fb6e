/*
 * Compiles effects against one shared pool and takes them through device loss and reset. The pool
 * is made before the base class compiles the entries and released after the base class has
 * released them, which fixes the order of calls in the creation and deletion handlers. The base
 * class reaches loadObject on a first request, on device creation and on reload.
 */
#include "resource/EffectBundle.h"

#include "engine/console/StandardChannels.h"
#include "engine/records/CurrentDevice.h"
#include "platform/fx/CreateEffect.h"
#include "resource/ResourceLog.h"

#include <filesystem>

namespace trelis {

EffectBundle::EffectBundle(std::string directory) : FileObjectBundle(std::move(directory)) {}

EffectBundle::~EffectBundle() {
    releasePool();
}

void EffectBundle::onDeviceCreated() {
    // A pool that is still held is kept, so a repeated notification neither leaks it nor splits
    // effects across two pools.
    if (!pool_ && gpu::FAILED(fx::createEffectPool(&pool_))) {
        pool_ = nullptr;
    }
    FileObjectBundle::onDeviceCreated();
}

void EffectBundle::onDeviceRestored() {
    for (const auto& [name, proxy] : entries()) {
        // An entry whose recompile failed holds null and is passed over.
        if (proxy->object) {
            proxy->object->OnResetDevice();
        }
    }
}

void EffectBundle::onDeviceInvalidated() {
    for (const auto& [name, proxy] : entries()) {
        if (proxy->object) {
            proxy->object->OnLostDevice();
        }
    }
}

void EffectBundle::onDeviceDeleted() {
    FileObjectBundle::onDeviceDeleted();
    releasePool();
}

fx::Effect* EffectBundle::loadObject(const std::string& name) {
    const std::string failure = "failed to compile effect " + quoted(name);
    fx::Effect* effect = nullptr;
    fx::Buffer* messages = nullptr;
    const gpu::HRESULT result = fx::createEffectFromFile(currentDevice(), filePath(name).c_str(),
                                                         pool_, &effect, &messages);
    if (messages) {
        // A size of 1 leaves room for the string terminator alone, so there is no text to write.
        if (messages->GetBufferSize() > 1) {
            errorChannel().write(failure + static_cast<const char*>(messages->GetBufferPointer()));
        }
        // Released before the result is examined, because failLoad raises and would leave the
        // buffer unreleased.
        messages->Release();
    }
    // This code is itself a failure code, so it is tested ahead of the general check to add the
    // path.
    if (result == gpu::D3DERR_NOTFOUND) {
        // The file as the user placed it: the data folder may be reached through a link.
        std::error_code unresolved;
        const std::filesystem::path looked =
            std::filesystem::weakly_canonical(filePath(name), unresolved);
        failLoad(result, failure + ": no file " + (unresolved ? filePath(name) : looked.string()));
    }
    if (gpu::FAILED(result)) {
        failLoad(result, failure);
    }
    reportLoaded("fx", name);
    return effect;
}

void EffectBundle::releasePool() noexcept {
    if (pool_) {
        pool_->Release();
        pool_ = nullptr;
    }
}

} // namespace trelis
