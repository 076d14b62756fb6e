/*
 * Keeps failure rules in the order they were added and picks at most one result for a call, the
 * earliest due rule winning.
 */
#include "platform/gpu/recording/FailurePlan.h"

#include "platform/gpu/recording/Call.h"

namespace gpu::recording {

void FailurePlan::failCall(const std::string& call, HRESULT result, std::uint32_t nth) {
    // Turns a count from 1 into calls to let through: 3 becomes 2, and 0 acts like 1.
    rules_.push_back({call, result, nth > 0 ? nth - 1 : 0, false});
}

void FailurePlan::failEveryCall(const std::string& call, HRESULT result) {
    rules_.push_back({call, result, 0, true});
}

std::optional<HRESULT> FailurePlan::resultFor(const std::string& object, const std::string& name) {
    std::optional<HRESULT> injected;
    // Does not stop at the first due rule, because later matching rules must still count this
    // call.
    for (auto rule = rules_.begin(); rule != rules_.end();) {
        if (!callMatches(rule->call, object, name)) {
            ++rule;
            continue;
        }
        if (rule->callsToPass > 0) {
            --rule->callsToPass;
            ++rule;
            continue;
        }
        if (injected) {
            ++rule; // due as well: fires at the next matching call
            continue;
        }
        injected = rule->result;
        // erase returns the rule after the removed one, so none is skipped.
        rule = rule->every ? rule + 1 : rules_.erase(rule);
    }
    return injected;
}

} // namespace gpu::recording
