/*
 * Adds a result code to the engine error and throws it with the caller's source position, narrowed
 * to the error's field types.
 */
#include "engine/console/EDXError.h"

namespace trelis {

EDXError::EDXError(std::int32_t result, const std::string& message, const std::string& file,
                   std::int32_t line)
    : EBaseError(message, file, line), result_(result) {}

void throwDXError(std::int32_t result, const std::string& message, std::source_location where) {
    throw EDXError(result, message, where.file_name(), static_cast<std::int32_t>(where.line()));
}

} // namespace trelis
