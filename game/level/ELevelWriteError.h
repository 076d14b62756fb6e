#pragma once

#include "engine/console/EBaseError.h"

#include <source_location>
#include <string>

namespace trelis {

// A level file that could not be saved: what() is "<level file>: <cause>".
class ELevelWriteError : public EBaseError {
public:
    ELevelWriteError(const std::string& levelFile, const std::string& cause,
                     std::source_location where = std::source_location::current());

    const std::string& levelFile() const { return levelFile_; }
    const std::string& cause() const { return cause_; }

private:
    std::string levelFile_;
    std::string cause_;
};

} // namespace trelis
