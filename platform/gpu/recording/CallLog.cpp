/*
 * Keeps recorded calls in the order they were appended and answers queries about them. Queries by
 * pattern go through Call::matches and ignore the arguments, while contains and containsInOrder
 * compare the whole text, arguments included.
 */
#include "platform/gpu/recording/CallLog.h"

namespace gpu::recording {

std::vector<std::string> CallLog::texts() const {
    std::vector<std::string> result;
    result.reserve(calls_.size());
    for (const Call& call : calls_) {
        result.push_back(call.text());
    }
    return result;
}

std::vector<std::string> CallLog::texts(const std::string& pattern) const {
    std::vector<std::string> result;
    for (const Call& call : calls_) {
        if (call.matches(pattern)) {
            result.push_back(call.text());
        }
    }
    return result;
}

std::vector<Call> CallLog::callsNamed(const std::string& pattern) const {
    std::vector<Call> result;
    for (const Call& call : calls_) {
        if (call.matches(pattern)) {
            result.push_back(call);
        }
    }
    return result;
}

std::size_t CallLog::count(const std::string& pattern) const {
    std::size_t n = 0;
    for (const Call& call : calls_) {
        n += call.matches(pattern) ? 1 : 0;
    }
    return n;
}

bool CallLog::contains(const std::string& text) const {
    for (const Call& call : calls_) {
        if (call.text() == text) {
            return true;
        }
    }
    return false;
}

// Other calls may lie between the wanted ones: for the texts A, B the log A, C, B brings next to 2
// and succeeds. A call satisfies at most one entry, so a text listed twice needs two calls. An
// empty list succeeds.
bool CallLog::containsInOrder(const std::vector<std::string>& texts) const {
    std::size_t next = 0;
    for (const Call& call : calls_) {
        if (next == texts.size()) {
            break;
        }
        if (call.text() == texts[next]) {
            ++next;
        }
    }
    return next == texts.size();
}

// Returns the index of the new call in calls_.
std::size_t CallLog::append(Call call) {
    calls_.push_back(std::move(call));
    return calls_.size() - 1;
}

} // namespace gpu::recording
