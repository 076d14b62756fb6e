#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace trelis {

// Engine error: a message (what()), and the source file and line that raised it.
class EBaseError : public std::runtime_error {
public:
    EBaseError(const std::string& message, const std::string& file, std::int32_t line);

    // "file: " followed by the raising source file's name.
    virtual std::string locationText() const;

    const std::string& file() const { return file_; }
    std::int32_t line() const { return line_; }

private:
    std::string locationText_;
    std::string file_;
    std::int32_t line_;
};

} // namespace trelis
