/*
 * Gives the loaders their shared log lines and their common way to fail. A loader calls
 * reportLoaded after success or failLoad after failure; failLoad writes its line before raising,
 * so the message is logged even when a caller such as a reload catches the error.
 */
#include "resource/ResourceLog.h"

#include "engine/console/Console.h"
#include "engine/console/EDXError.h"
#include "engine/console/StandardChannels.h"

namespace trelis {

ConsoleChannel& resourceChannel() {
    return Console::getInstance().getChannel("resource");
}

namespace {
// Makes the channel before main, like the console's own channels.
[[maybe_unused]] const bool resourceChannelMade = (resourceChannel(), true);
} // namespace

void reportLoaded(const std::string& what, const std::string& name) {
    resourceChannel().write(what + " loaded " + quoted(name));
}

void failLoad(std::int32_t result, const std::string& message, std::source_location where) {
    errorChannel().write(message);
    throwDXError(result, message, where);
}

std::string quoted(const std::string& name) {
    return "'" + name + "'";
}

} // namespace trelis
