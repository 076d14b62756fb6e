#pragma once

#include "platform/os/MessageBoxService.h"

#include <vector>

namespace os {

// A message-box service for tests: keeps every box instead of showing it, and
// installs itself for its lifetime.
class MessageBoxRecorder final : public MessageBoxService {
public:
    struct Box {
        std::string text;
        std::string caption;
        MessageBoxIcon icon;
    };

    MessageBoxRecorder();
    ~MessageBoxRecorder() override;
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    void show(const std::string& text, const std::string& caption, MessageBoxIcon icon) override;
    const std::vector<Box>& boxes() const { return boxes_; }

private:
    std::vector<Box> boxes_;
};

} // namespace os
