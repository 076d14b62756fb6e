#pragma once

#include <ctime>
#include <string>

namespace trelis {

class Console;
class ConsoleFilter;
class ConsoleRenderer;

// A named log channel owned by the console. Writing a line hands its pieces to
// the channel's renderer; with no renderer, or when the filter rejects the
// text, the line is dropped. Writing never fails.
class ConsoleChannel {
public:
    ConsoleChannel(const ConsoleChannel&) = delete;
    ConsoleChannel& operator=(const ConsoleChannel&) = delete;
    virtual ~ConsoleChannel() = default;

    // Removes this channel from its console, which destroys it.
    virtual void close();
    // Writes one line; text carries no line end.
    virtual void write(const std::string& text);
    // Same as write(text); the level is not used.
    virtual void write(int level, const std::string& text);

    Console& owner() const { return owner_; }
    const std::string& name() const { return name_; }

    ConsoleRenderer* renderer() const { return renderer_; }
    void setRenderer(ConsoleRenderer* renderer) { renderer_ = renderer; }
    ConsoleFilter* filter() const { return filter_; }
    void setFilter(ConsoleFilter* filter) { filter_ = filter; }

    bool showName() const { return showName_; }
    void setShowName(bool show) { showName_ = show; }
    bool showTime() const { return showTime_; }
    void setShowTime(bool show) { showTime_ = show; }

    // The time piece of a line: hour, minute and second without leading zeros,
    // joined by colons and followed by a blank ("9:5:3 ").
    static std::string formatTimeOfDay(const std::tm& time);

private:
    friend class Console;
    ConsoleChannel(Console& owner, std::string name, ConsoleRenderer* renderer,
                   ConsoleFilter* filter);

    Console& owner_;
    std::string name_;
    ConsoleRenderer* renderer_;
    ConsoleFilter* filter_;
    bool showName_ = true;
    bool showTime_ = false;
};

} // namespace trelis
