#pragma once

#include <string>

namespace os {

enum class MessageBoxIcon { Warning, Error };

// Shows a message box with a caption and an icon and waits until it is
// dismissed. The editor installs a Qt implementation; without one, boxes go
// to standard error.
class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    virtual void show(const std::string& text, const std::string& caption, MessageBoxIcon icon) = 0;

    // The installed service, or the standard-error one when none is installed.
    static MessageBoxService& current();
    // Installs a service (not owned); nullptr returns to standard error.
    static void install(MessageBoxService* service);
};

} // namespace os
