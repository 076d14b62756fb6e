/*
 * Keeps a program's two shader sources and a table of uniforms built from them, and logs the calls
 * made on it. The setters open a log entry, let an injected result replace the real work, and
 * otherwise write to the table and finish the entry with its result. Nothing is compiled here.
 */
#include "platform/gpu/recording/RecordingProgram.h"

namespace gpu::recording {

namespace {

// A uniform's name ("lights[1]") as a call argument, written only into a log that is on.
struct UniformName {
    const UniformTable& uniforms;
    int location;
};

std::string argumentText(const UniformName& name) {
    return name.uniforms.nameOf(name.location);
}

} // namespace

// The table reads the members because the parameters have been moved from; both source members
// must therefore be declared before uniforms_.
RecordingProgram::RecordingProgram(RecordingDevice& device, std::string vertexSource,
                                   std::string fragmentSource)
    : DeviceChildObject(device, "Program"), vertexSource_(std::move(vertexSource)),
      fragmentSource_(std::move(fragmentSource)), uniforms_(vertexSource_, fragmentSource_) {}

int RecordingProgram::GetUniformLocation(const char* name) {
    // A null name yields -1 without a lookup, and is still logged.
    const int location = name ? uniforms_.location(name) : -1;
    note("GetUniformLocation", location, name);
    return location;
}

HRESULT RecordingProgram::SetFloats(int location, const float* values, std::uint32_t count) {
    auto call =
        begin("SetFloats", UniformName{uniforms_, location}, ValueList<float>{values, count});
    // An injected result returns before the table is touched, so the old values stay.
    if (call.injected()) {
        return call.injectedResult();
    }
    return call.finish(uniforms_.setFloats(location, values, count));
}

HRESULT RecordingProgram::SetInts(int location, const std::int32_t* values, std::uint32_t count) {
    auto call =
        begin("SetInts", UniformName{uniforms_, location}, ValueList<std::int32_t>{values, count});
    if (call.injected()) {
        return call.injectedResult();
    }
    return call.finish(uniforms_.setInts(location, values, count));
}

} // namespace gpu::recording
