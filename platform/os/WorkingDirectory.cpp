/*
 * Reports a failed directory query as "." instead of throwing, so callers need no handler.
 */
#include "platform/os/WorkingDirectory.h"

#include <filesystem>
#include <system_error>

namespace os {

std::string currentDirectory() {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::current_path(error);
    return error ? std::string(".") : path.string();
}

} // namespace os
