#pragma once

#include <string_view>

namespace os {

// A text console beside the application's window. Opening happens at
// construction and closing at destruction; writes are best effort and never fail.
class ConsoleWindow {
public:
    virtual void write(std::string_view bytes) = 0;
    virtual ~ConsoleWindow() = default;
};

// The console window of a process without one of its own: standard error.
class StandardErrorConsoleWindow final : public ConsoleWindow {
public:
    void write(std::string_view bytes) override;
};

} // namespace os
