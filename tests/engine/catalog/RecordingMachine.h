#pragma once

#include "platform/gpu/recording/RecordingBackend.h"

#include <cstdint>
#include <functional>
#include <string>

// The recording backend as the engine's tests use it: the catalog set up first,
// systems made from it through the framework's factory signature.
class RecordingMachine {
public:
    gpu::System* makeSystem() { return backend.createSystem(); }

    // The system factory of the device framework: null for a wrong version.
    std::function<gpu::System*(std::uint32_t)> factory() {
        return [this](std::uint32_t version) -> gpu::System* {
            return version == gpu::D3D_SDK_VERSION ? makeSystem() : nullptr;
        };
    }

    void failCall(const std::string& call, gpu::HRESULT result, std::uint32_t nth = 1) {
        backend.failures().failCall(call, result, nth);
    }
    gpu::recording::CallLog& log() { return backend.log(); }
    gpu::recording::ObjectTracker& objects() { return backend.objects(); }
    std::size_t count(const std::string& call) { return backend.log().count(call); }
    std::size_t liveObjects() { return backend.objects().liveCount(); }

    gpu::recording::RecordingBackend backend;
    gpu::recording::Catalog& catalog = backend.catalog();
};
