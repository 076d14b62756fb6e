#pragma once

#include "engine/console/EBaseError.h"

#include <source_location>
#include <string>

namespace trelis {

// A data file that could not be run or read: what() is "<script file>: <cause>".
// The base's file and line locate the raise in the program.
class EScriptError : public EBaseError {
public:
    EScriptError(const std::string& scriptFile, const std::string& cause,
                 std::source_location where = std::source_location::current());

    const std::string& scriptFile() const { return scriptFile_; }
    const std::string& cause() const { return cause_; }

private:
    std::string scriptFile_;
    std::string cause_;
};

} // namespace trelis
