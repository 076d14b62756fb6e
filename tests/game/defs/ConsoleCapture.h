/*
 * Takes over two console channels by standing in as their renderer, gathers what is written to
 * them into whole lines, and gives the old renderers back when destroyed. Nothing is passed on to
 * the old renderers meanwhile.
 */
#pragma once

#include "engine/console/ConsoleChannel.h"
#include "engine/console/ConsoleRenderer.h"
#include "engine/console/StandardChannels.h"

#include <string>
#include <vector>

// Collects the lines written on the "error" and "warning" channels while it lives.
class ConsoleCapture {
public:
    ConsoleCapture()
        : errorLines_(trelis::errorChannel()), warningLines_(trelis::warningChannel())
    {
    }

    const std::vector<std::string>& errors() const { return errorLines_.lines; }
    const std::vector<std::string>& warnings() const { return warningLines_.lines; }

private:
    struct LineCollector : trelis::ConsoleRenderer {
        explicit LineCollector(trelis::ConsoleChannel& channel)
            : channel_(channel), previous_(channel.renderer())
        {
            channel_.setRenderer(this);
        }
        // Captures that overlap must end in reverse order, since each puts back the renderer it
        // found.
        ~LineCollector() override { channel_.setRenderer(previous_); }

        void write(const std::string& piece) override
        {
            // On a channel named error, the pieces "error> ", "bad ", "file" and a newline give
            // the line "bad file"; text with no newline yet stays in current_ and is not listed.
            if (piece == "\n") {
                lines.push_back(current_);
                current_.clear();
            } else if (piece != channel_.name() + "> ") {
                current_ += piece;
            }
        }

        std::vector<std::string> lines;

    private:
        trelis::ConsoleChannel& channel_;
        trelis::ConsoleRenderer* previous_;
        std::string current_;
    };

    LineCollector errorLines_;
    LineCollector warningLines_;
};
