/*
 * Registers itself with a recording device and turns each effect call reported to it into an entry
 * of the shared recorder. A call arrives through started, which opens the entry in current_, and
 * finished closes it with the result, so the two must come in pairs, without nesting.
 */
#include "platform/fx/recording/EffectCallLog.h"

#include "platform/gpu/Texture.h"
#include "platform/gpu/recording/RecordingBackend.h"

#include <cstring>
#include <stdexcept>
#include <vector>

namespace fx::recording {

EffectCallLog::EffectCallLog(gpu::Device* device) : device_(device) {
    auto* recording = dynamic_cast<gpu::recording::RecordingDevice*>(device);
    // A null device ends here too, as the cast then gives null. Throwing before the registration
    // leaves the device's recorder as it was.
    if (!recording)
        throw std::invalid_argument("EffectCallLog needs a recording device");
    recorder_ = recording->sharedRecorder();
    setEffectCallRecorder(device_, this);
}

EffectCallLog::~EffectCallLog() {
    setEffectCallRecorder(device_, nullptr);
}

namespace {

// The value of a SetValue as the log shows it.
std::string valueText(const EffectCall& call) {
    if (!call.data)
        return "null";
    // The data is the pointer itself, so any size but a pointer's cannot be read.
    if (call.type == ParameterType::Texture) {
        if (call.bytes != sizeof(gpu::Texture*))
            return "invalid";
        gpu::Texture* texture = nullptr;
        std::memcpy(&texture, call.data, sizeof texture);
        return gpu::recording::argumentText(texture);
    }
    if (call.type == ParameterType::Int && call.bytes == 4) {
        std::int32_t number = 0;
        std::memcpy(&number, call.data, 4);
        return std::to_string(number);
    }
    // Other values are taken as whole floats: 16 bytes give 4 entries, and 1 to 3 left-over bytes
    // are dropped.
    std::vector<float> floats(call.bytes / 4);
    std::memcpy(floats.data(), call.data, floats.size() * 4);
    return gpu::recording::argumentText(
        gpu::recording::ValueList<float>{floats.data(), static_cast<std::uint32_t>(floats.size())});
}

// The value of a SetValue as a call argument, written only into a log that is on.
struct SetValueText {
    const EffectCall& call;
};

std::string argumentText(const SetValueText& value) {
    return valueText(value.call);
}

} // namespace

const std::string& EffectCallLog::labelOf(const Effect& effect) {
    auto [it, inserted] = labels_.try_emplace(&effect);
    // The size already counts the new entry, so numbering starts at 1.
    if (inserted)
        it->second = "Effect#" + std::to_string(labels_.size());
    return it->second;
}

std::optional<gpu::HRESULT> EffectCallLog::started(const Effect& effect, const EffectCall& call) {
    const std::string& label = labelOf(effect);
    const std::string operation = call.operation;
    if (operation == "Begin") {
        current_ = recorder_->begin(label, call.operation, gpu::recording::Hex{call.number});
    } else if (operation == "Pass") {
        current_ = recorder_->begin(label, call.operation, call.number);
    } else if (operation != "SetValue") {
        current_ = recorder_->begin(label, call.operation);
    } else {
        current_ =
            recorder_->begin(label, call.operation, call.parameter ? call.parameter : "unknown",
                             SetValueText{call}, call.bytes);
    }
    // An injected result goes back to the caller while the entry stays open for finished.
    return current_->injected() ? std::optional<gpu::HRESULT>(current_->injectedResult())
                                : std::nullopt;
}

void EffectCallLog::finished(gpu::HRESULT result) {
    if (current_)
        current_->finish(result);
    current_.reset();
}

} // namespace fx::recording
