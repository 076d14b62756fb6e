/*
 * Stores where an error was raised and builds its location text once, at construction.
 */
#include "engine/console/EBaseError.h"

namespace trelis {

EBaseError::EBaseError(const std::string& message, const std::string& file, std::int32_t line)
    : std::runtime_error(message), locationText_("file: " + file), file_(file), line_(line) {}

std::string EBaseError::locationText() const {
    return locationText_;
}

} // namespace trelis
