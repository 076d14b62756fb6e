/*
 * Keeps the process-wide list of log channels, which are looked up by name and created on demand.
 * New channels start with the current defaults, and a renderer set later reaches those still
 * without one.
 */
#include "engine/console/Console.h"

#include <algorithm>

namespace trelis {

Console& Console::getInstance() {
    // Deliberately never destroyed: channels may be written from other static
    // destructors until the process ends.
    static Console* const instance = new Console;
    return *instance;
}

ConsoleChannel& Console::getChannel(const std::string& name) {
    for (const auto& channel : channels_) {
        if (channel->name() == name)
            return *channel;
    }
    // The channel constructor is private and open to Console as a friend, so std::make_unique
    // could not call it.
    channels_.push_back(std::unique_ptr<ConsoleChannel>(
        new ConsoleChannel(*this, name, defaultRenderer_, defaultFilter_)));
    return *channels_.back();
}

void Console::removeChannel(ConsoleChannel& channel) {
    const auto found = std::find_if(channels_.begin(), channels_.end(),
                                    [&](const auto& held) { return held.get() == &channel; });
    // Erasing destroys the channel, so references to it dangle afterwards. A channel not in the
    // list is ignored.
    if (found != channels_.end())
        channels_.erase(found);
}

void Console::setDefaultRenderer(ConsoleRenderer* renderer) {
    defaultRenderer_ = renderer;
    for (const auto& channel : channels_) {
        if (channel->renderer() == nullptr)
            channel->setRenderer(renderer);
    }
}

} // namespace trelis
