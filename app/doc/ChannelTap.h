#pragma once

#include "engine/console/ConsoleRenderer.h"

#include <string>
#include <vector>

namespace trelis {
class ConsoleChannel;
}

namespace tamblo {

// Listens to a console channel while it lives: every piece still goes on to the channel's
// renderer, and the texts of the lines written are kept. A channel without a renderer
// writes nothing, so nothing is kept either.
class ChannelTap final : public trelis::ConsoleRenderer {
public:
    explicit ChannelTap(trelis::ConsoleChannel& channel);
    ~ChannelTap() override;
    ChannelTap(const ChannelTap&) = delete;
    ChannelTap& operator=(const ChannelTap&) = delete;

    // The lines as written, without their line ends.
    const std::vector<std::string>& lines() const { return lines_; }

    void write(const std::string& piece) override;

private:
    trelis::ConsoleChannel& channel_;
    trelis::ConsoleRenderer* next_;
    std::vector<std::string> lines_;
    std::string pending_;
};

} // namespace tamblo
