/*
 * Writes a log line as separate pieces to the channel's renderer, after the filter has judged the
 * bare text.
 */
#include "engine/console/ConsoleChannel.h"

#include "engine/console/Console.h"
#include "engine/console/ConsoleFilter.h"
#include "engine/console/ConsoleRenderer.h"

#include <cstdio>
#include <utility>

namespace trelis {

ConsoleChannel::ConsoleChannel(Console& owner, std::string name, ConsoleRenderer* renderer,
                               ConsoleFilter* filter)
    : owner_(owner), name_(std::move(name)), renderer_(renderer), filter_(filter) {}

void ConsoleChannel::close() {
    // This object is destroyed during the call, so no member may be touched after it.
    owner_.removeChannel(*this);
}

void ConsoleChannel::write(const std::string& text) {
    if (renderer_ == nullptr)
        return;
    if (filter_ != nullptr && !filter_->accept(*this, text))
        return;
    if (showTime_) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        // If the local time cannot be determined, the line is written without its time piece.
        if (localtime_r(&now, &local) != nullptr)
            renderer_->write(formatTimeOfDay(local));
    }
    if (showName_)
        renderer_->write(name_ + "> ");
    renderer_->write(text);
    renderer_->write("\n");
}

void ConsoleChannel::write(int /*level*/, const std::string& text) {
    write(text);
}

std::string ConsoleChannel::formatTimeOfDay(const std::tm& time) {
    // Three ints of at most 11 characters, two colons, a blank and the terminator need 37 bytes.
    char piece[40];
    std::snprintf(piece, sizeof piece, "%i:%i:%i ", time.tm_hour, time.tm_min, time.tm_sec);
    return piece;
}

} // namespace trelis
