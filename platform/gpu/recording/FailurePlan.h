#pragma once

#include "platform/gpu/Result.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gpu::recording {

// Result codes a test makes calls return. A call that fails so does nothing else: it
// leaves its outputs null or untouched and changes no state. Calls are named as in
// Call::matches: "CreateTexture", "LockRect" (on any object), "Texture.LockRect"
// (on any texture), "Texture#2.LockRect" (on that one). Calls returning counts or
// nothing (AddRef, Release, GetAdapterCount, ShowCursor, ...) cannot be made to fail.
class FailurePlan {
public:
    // The nth matching call from now on (1: the next one) returns result, once.
    void failCall(const std::string& call, HRESULT result, std::uint32_t nth = 1);
    // Every matching call from now on returns result, until clear().
    void failEveryCall(const std::string& call, HRESULT result);
    void clear() { rules_.clear(); }
    bool empty() const { return rules_.empty(); }

    // Used by the backend's objects: the injected result for this call, if any.
    std::optional<HRESULT> resultFor(const std::string& object, const std::string& name);

private:
    struct Rule {
        std::string call;
        HRESULT result;
        std::uint32_t callsToPass; // matching calls let through before the failure
        bool every;
    };
    std::vector<Rule> rules_;
};

} // namespace gpu::recording
