#pragma once

#include "engine/console/Console.h"
#include "engine/console/ConsoleRenderer.h"

#include <string>
#include <vector>

// Collects the lines written on the "resource" and "error" channels while it
// lives, each as the renderer received it ("resource> texture loaded 'a.png'").
// A text written in two writes would show as two lines.
class LogCapture : public trelis::ConsoleRenderer {
public:
    LogCapture() {
        for (const char* name : {"resource", "error"}) {
            trelis::Console::getInstance().getChannel(name).setRenderer(this);
        }
    }
    ~LogCapture() override {
        for (const char* name : {"resource", "error"}) {
            trelis::Console::getInstance().getChannel(name).setRenderer(nullptr);
        }
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void write(const std::string& piece) override {
        if (piece == "\n") {
            lines.push_back(pending_);
            pending_.clear();
        } else {
            pending_ += piece;
        }
    }

    std::vector<std::string> lines;

private:
    std::string pending_;
};
