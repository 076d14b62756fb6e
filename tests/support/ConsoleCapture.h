#pragma once

#include "engine/console/ConsoleChannel.h"
#include "engine/console/ConsoleRenderer.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// Collects the lines written on some console channels while it lives: it renders the
// channels (made if missing) and gives each its previous renderer back when it goes.
//
//   testsupport::ConsoleCapture console{"resource", "error"};
//   ... load something ...
//   EXPECT_THAT(console.lines(), ElementsAre("resource> texture loaded 'a.png'"));
class ConsoleCapture final : public trelis::ConsoleRenderer {
public:
    explicit ConsoleCapture(std::initializer_list<const char*> channels);
    ~ConsoleCapture() override;
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    // Every line in the order written, as the channel wrote it: "error> no such file".
    const std::vector<std::string>& lines() const { return lines_; }
    // The lines of one channel, without the channel's name: "no such file".
    std::vector<std::string> linesOf(const std::string& channel) const;
    void clear() { lines_.clear(); }

    void write(const std::string& piece) override;

private:
    std::vector<std::pair<trelis::ConsoleChannel*, trelis::ConsoleRenderer*>> channels_;
    std::vector<std::string> lines_;
    std::string pending_;
};

} // namespace testsupport
