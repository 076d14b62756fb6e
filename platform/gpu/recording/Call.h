#pragma once

#include "platform/gpu/Result.h"

#include <string>
#include <vector>

namespace gpu::recording {

// One recorded call: which object was called, the operation, its arguments as text
// and what it returned.
struct Call {
    // The called object's label ("System#1", "Device#1", "Texture#3", ...).
    std::string object;
    // The operation ("SetRenderState", "LockRect", "Release", ...).
    std::string name;
    std::vector<std::string> arguments;
    // The result code; for AddRef, Release and calls returning a count, that number.
    HRESULT result = D3D_OK;
    // Whether the result was an injected failure (the call then did nothing else).
    bool injected = false;

    // "SetRenderState(D3DRS_CULLMODE, 2)" for calls on a system or a device,
    // "Texture#3.LockRect(0, null, 0x2000)" for calls on any other object.
    std::string text() const;
    // Whether `pattern` names this call: the bare name ("LockRect"), the name behind
    // the object's kind ("Texture.LockRect") or behind its label ("Texture#3.LockRect").
    bool matches(const std::string& pattern) const;
};

// Whether `pattern` names a call of `name` on the object labelled `object` (see Call::matches).
bool callMatches(const std::string& pattern, const std::string& object, const std::string& name);

} // namespace gpu::recording
