#pragma once

#include "platform/gpu/Program.h"
#include "platform/gpu/recording/DeviceChildObject.h"
#include "platform/gpu/recording/UniformTable.h"

#include <string>

namespace gpu::recording {

// A program that compiled under the stand-in compiler's rules (see ProgramCheck):
// its sources, the uniforms they declare (every declared uniform has a location,
// used or not) and the values last set.
class RecordingProgram final : public DeviceChildObject<gpu::Program> {
public:
    RecordingProgram(RecordingDevice& device, std::string vertexSource, std::string fragmentSource);

    int GetUniformLocation(const char* name) override;
    HRESULT SetFloats(int location, const float* values, std::uint32_t count) override;
    HRESULT SetInts(int location, const std::int32_t* values, std::uint32_t count) override;

    const std::string& vertexSource() const { return vertexSource_; }
    const std::string& fragmentSource() const { return fragmentSource_; }
    const UniformTable& uniforms() const { return uniforms_; }

private:
    std::string vertexSource_;
    std::string fragmentSource_;
    UniformTable uniforms_;
};

} // namespace gpu::recording
