#pragma once

#include "engine/console/ConsoleChannel.h"

#include <memory>
#include <string>
#include <vector>

namespace trelis {

class ConsoleFilter;
class ConsoleRenderer;

// The process-wide set of named log channels, created on first use and never
// destroyed. Channels are kept in order of creation.
class Console {
public:
    static Console& getInstance();

    // The channel of that name (exact match); created at the end of the list,
    // with the current default renderer and filter, when there is none.
    ConsoleChannel& getChannel(const std::string& name);
    // Destroys the channel and takes it out of the list.
    void removeChannel(ConsoleChannel& channel);

    // Makes r the renderer of channels created from now on and of every
    // existing channel that has none; channels with a renderer keep it.
    void setDefaultRenderer(ConsoleRenderer* renderer);
    ConsoleRenderer* defaultRenderer() const { return defaultRenderer_; }
    void setDefaultFilter(ConsoleFilter* filter) { defaultFilter_ = filter; }
    ConsoleFilter* defaultFilter() const { return defaultFilter_; }

    const std::vector<std::unique_ptr<ConsoleChannel>>& channels() const { return channels_; }

    Console() = default;
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

private:
    std::vector<std::unique_ptr<ConsoleChannel>> channels_;
    ConsoleRenderer* defaultRenderer_ = nullptr;
    ConsoleFilter* defaultFilter_ = nullptr;
};

} // namespace trelis
