/*
 * Takes over the chosen channels as their renderer, joins the pieces they write into lines, and
 * hands each channel back on destruction.
 */
#include "tests/support/ConsoleCapture.h"

#include "engine/console/Console.h"

namespace testsupport {

ConsoleCapture::ConsoleCapture(std::initializer_list<const char*> channels) {
    for (const char* name : channels) {
        trelis::ConsoleChannel& channel = trelis::Console::getInstance().getChannel(name);
        channels_.emplace_back(&channel, channel.renderer());
        channel.setRenderer(this);
    }
}

ConsoleCapture::~ConsoleCapture() {
    for (const auto& [channel, previous] : channels_)
        channel->setRenderer(previous);
}

std::vector<std::string> ConsoleCapture::linesOf(const std::string& channel) const {
    // With "> " in the prefix, asking for "res" does not match "resource> loaded".
    const std::string prefix = channel + "> ";
    std::vector<std::string> found;
    for (const std::string& line : lines_)
        if (line.starts_with(prefix))
            found.push_back(line.substr(prefix.size()));
    return found;
}

void ConsoleCapture::write(const std::string& piece) {
    // Only a piece that is exactly "\n" ends a line; other text waits in pending_.
    if (piece == "\n") {
        lines_.push_back(pending_);
        pending_.clear();
    } else {
        pending_ += piece;
    }
}

} // namespace testsupport
