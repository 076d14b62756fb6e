/*
 * Keeps message boxes in a list, in call order, for as long as the object lives; show returns at
 * once without output.
 */
#include "platform/os/MessageBoxRecorder.h"

namespace os {

MessageBoxRecorder::MessageBoxRecorder() {
    MessageBoxService::install(this);
}

MessageBoxRecorder::~MessageBoxRecorder() {
    MessageBoxService::install(nullptr);
}

void MessageBoxRecorder::show(const std::string& text, const std::string& caption,
                              MessageBoxIcon icon) {
    boxes_.push_back({text, caption, icon});
}

} // namespace os
