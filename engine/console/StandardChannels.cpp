#include "engine/console/StandardChannels.h"

#include "engine/console/Console.h"

namespace trelis {

ConsoleChannel& warningChannel() {
    return Console::getInstance().getChannel("warning");
}

ConsoleChannel& errorChannel() {
    return Console::getInstance().getChannel("error");
}

namespace {
// Creates both channels before main, so they exist before any renderer is set.
[[maybe_unused]] const bool standardChannelsCreated = (warningChannel(), errorChannel(), true);
} // namespace

} // namespace trelis
