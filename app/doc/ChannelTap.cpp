/*
 * Puts itself between a console channel and its renderer while it lives, passing each piece on and
 * joining the pieces into a line until a lone "\n" ends it.
 */
#include "app/doc/ChannelTap.h"

#include "engine/console/ConsoleChannel.h"

namespace tamblo {

ChannelTap::ChannelTap(trelis::ConsoleChannel& channel)
    : channel_(channel), next_(channel.renderer()) {
    if (next_)
        channel_.setRenderer(this);
}

ChannelTap::~ChannelTap() {
    if (next_)
        channel_.setRenderer(next_);
}

void ChannelTap::write(const std::string& piece) {
    next_->write(piece);
    if (piece == "\n") {
        lines_.push_back(pending_);
        pending_.clear();
    } else {
        pending_ += piece;
    }
}

} // namespace tamblo
