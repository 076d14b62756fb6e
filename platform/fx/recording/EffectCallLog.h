#pragma once

#include "platform/fx/EffectCallRecorder.h"

#include "platform/gpu/recording/Recorder.h"

#include <map>
#include <memory>
#include <string>

namespace gpu {
class Device;
}

namespace fx::recording {

// Writes the SetValue, Begin, Pass and End calls of the effects on one recording
// device into the recording backend's call log, each before the device calls it
// causes, as "Effect#1.SetValue(vColor, [1, 0.5, 0, 1], 16)", "Effect#1.Begin(0)",
// "Effect#1.Pass(0)", "Effect#1.End()". Effects are numbered in the order of their
// first logged call. Float values are listed, ints written as numbers, textures by
// their object label. The backend's failure plan applies to them as to any call
// ("Effect.Begin", "Effect#2.SetValue"). While it lives it is the device's effect
// call recorder.
//
//   gpu::recording::RecordingBackend backend;
//   ... create the system and the device ...
//   fx::recording::EffectCallLog effects(device);
//   ... effect->SetValue(...); effect->Begin(&passes, 0); ...
//   backend.log().containsInOrder({"Effect#1.Pass(0)", "Effect#1.SetValue(mWorld, [...], 64)",
//                                  "DrawIndexedPrimitive(...)"});
class EffectCallLog final : public EffectCallRecorder {
public:
    // The device must be a recording device.
    explicit EffectCallLog(gpu::Device* device);
    ~EffectCallLog() override;
    EffectCallLog(const EffectCallLog&) = delete;
    EffectCallLog& operator=(const EffectCallLog&) = delete;

    std::optional<gpu::HRESULT> started(const Effect& effect, const EffectCall& call) override;
    void finished(gpu::HRESULT result) override;

private:
    const std::string& labelOf(const Effect& effect);

    gpu::Device* device_;
    std::shared_ptr<gpu::recording::Recorder> recorder_;
    std::map<const Effect*, std::string> labels_;
    std::optional<gpu::recording::RecordedCall> current_;
};

} // namespace fx::recording
