/*
 * Joins level file and cause into one message and also keeps each separately, with the source
 * position passed to the base.
 */
#include "game/level/ELevelWriteError.h"

#include <cstdint>

namespace trelis {

ELevelWriteError::ELevelWriteError(const std::string& levelFile, const std::string& cause,
                                   std::source_location where)
    : EBaseError(levelFile + ": " + cause, where.file_name(),
                 static_cast<std::int32_t>(where.line())),
      levelFile_(levelFile), cause_(cause) {}

} // namespace trelis
