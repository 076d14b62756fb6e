#pragma once

#include "platform/fx/ParameterType.h"
#include "platform/gpu/Result.h"

#include <cstdint>
#include <optional>

namespace gpu {
class Device;
}

namespace fx {

class Effect;

// One SetValue, Begin, Pass or End of an effect, as it was made.
struct EffectCall {
    const char* operation = "";
    // SetValue: the parameter's name (null for a handle the effect does not know),
    // its type and the bytes given.
    const char* parameter = nullptr;
    ParameterType type = ParameterType::Float;
    const void* data = nullptr;
    std::uint32_t bytes = 0;
    // Begin: the flags; Pass: the pass index.
    std::uint32_t number = 0;
};

// Sees the calls of the effects made on one device, so that a test backend can
// log them among its own calls (fx/recording does so for the recording backend).
class EffectCallRecorder {
public:
    virtual ~EffectCallRecorder() = default;
    // Before the call does anything. A result given back is returned by the call
    // at once, which then does nothing else (an injected failure).
    virtual std::optional<gpu::HRESULT> started(const Effect& effect, const EffectCall& call) = 0;
    // When the call is over, with what it returns.
    virtual void finished(gpu::HRESULT result) = 0;
};

// Sends the calls of the effects on `device` to `recorder` from now on; null
// stops it. The recorder must outlive its registration.
void setEffectCallRecorder(const gpu::Device* device, EffectCallRecorder* recorder);
// The recorder registered for the device, or null.
EffectCallRecorder* effectCallRecorder(const gpu::Device* device);

} // namespace fx
