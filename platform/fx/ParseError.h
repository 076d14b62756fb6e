#pragma once

#include <stdexcept>
#include <string>

namespace fx {

// A fault in an effect file at a given line; the parser stops at the first one.
class ParseError : public std::runtime_error {
public:
    ParseError(int line, const std::string& message) : std::runtime_error(message), line_(line) {}

    int line() const { return line_; }

private:
    int line_;
};

} // namespace fx
