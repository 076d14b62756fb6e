#pragma once

#include <string>

namespace trelis {

// Output of a console channel: receives the pieces of each line in order
// (optional time, optional name, the text, the line end).
class ConsoleRenderer {
public:
    virtual void write(const std::string& piece) = 0;
    virtual ~ConsoleRenderer() = default;
};

} // namespace trelis
