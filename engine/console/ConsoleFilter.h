#pragma once

#include <string>

namespace trelis {

class ConsoleChannel;

// Decides whether a line may be written on a channel.
class ConsoleFilter {
public:
    virtual bool accept(const ConsoleChannel& channel, const std::string& text) = 0;
    virtual ~ConsoleFilter() = default;
};

} // namespace trelis
