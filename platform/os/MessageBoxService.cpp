/*
 * Routes message boxes through one global pointer and falls back to a printer on standard error
 * while that pointer is null.
 */
#include "platform/os/MessageBoxService.h"

#include <cstdio>

namespace os {
namespace {

// Headless boxes: "<caption> [error|warning]: <text>" on standard error.
class StandardErrorMessageBox final : public MessageBoxService {
public:
    void show(const std::string& text, const std::string& caption, MessageBoxIcon icon) override {
        const char* kind = icon == MessageBoxIcon::Error ? "error" : "warning";
        std::fprintf(stderr, "%s [%s]: %s\n", caption.c_str(), kind, text.c_str());
        std::fflush(stderr);
    }
};

// Not owned: whoever installs a service must replace it here before destroying it, or current()
// returns a dangling reference.
MessageBoxService* installed = nullptr;

} // namespace

MessageBoxService& MessageBoxService::current() {
    static StandardErrorMessageBox standardError;
    return installed ? *installed : standardError;
}

void MessageBoxService::install(MessageBoxService* service) {
    installed = service;
}

} // namespace os
