/*
 * Hands the joined text and the place of the raise to the base, and keeps file and cause apart for
 * callers.
 */
#include "game/lua/EScriptError.h"

#include <cstdint>

namespace trelis {

EScriptError::EScriptError(const std::string& scriptFile, const std::string& cause,
                           std::source_location where)
    : EBaseError(scriptFile + ": " + cause, where.file_name(),
                 static_cast<std::int32_t>(where.line())),
      scriptFile_(scriptFile), cause_(cause) {}

} // namespace trelis
