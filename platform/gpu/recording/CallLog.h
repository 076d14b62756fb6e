#pragma once

#include "platform/gpu/recording/Call.h"

#include <cstddef>
#include <string>
#include <vector>

namespace gpu::recording {

// Every call made on the objects of one recording backend, in order.
class CallLog {
public:
    const std::vector<Call>& calls() const { return calls_; }
    std::size_t size() const { return calls_.size(); }

    // The text of every call (see Call::text), in order.
    std::vector<std::string> texts() const;
    // The texts of the calls a pattern names (see Call::matches), in order.
    std::vector<std::string> texts(const std::string& pattern) const;
    // The calls a pattern names, in order.
    std::vector<Call> callsNamed(const std::string& pattern) const;
    std::size_t count(const std::string& pattern) const;

    // Whether some call has exactly this text.
    bool contains(const std::string& text) const;
    // Whether calls with these texts occur in this order (other calls may lie between).
    bool containsInOrder(const std::vector<std::string>& texts) const;

    void clear() { calls_.clear(); }

    // While off, calls are not stored (injected failures still apply): for long runs
    // such as benchmarks. On at first.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }

    // Used by the backend's objects.
    std::size_t append(Call call);
    void setResult(std::size_t index, HRESULT result) { calls_[index].result = result; }

private:
    std::vector<Call> calls_;
    bool enabled_ = true;
};

} // namespace gpu::recording
