#pragma once

#include "engine/console/EBaseError.h"

#include <cstdint>
#include <source_location>
#include <string>

namespace trelis {

// An engine failure with the result code of the call that failed.
class EDXError : public EBaseError {
public:
    EDXError(std::int32_t result, const std::string& message, const std::string& file,
             std::int32_t line);

    std::int32_t result() const { return result_; }

private:
    std::int32_t result_;
};

// Throws EDXError with the result code and message, located at the caller's
// file and line: throwDXError(hr, "failed to lock vertex buffer").
[[noreturn]] void throwDXError(std::int32_t result, const std::string& message,
                               std::source_location where = std::source_location::current());

} // namespace trelis
