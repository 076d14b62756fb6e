#pragma once

#include "game/level/LevelRecords.h"

#include <cstddef>
#include <string>

namespace trelis {

class Level;

// Captures a level's records a slice at a time, so that the UI thread captures a level of many
// statics for an autosave without stopping for long: statics first, in name order, each with
// the links it reports (so links come as Level::forEachLink gives them), then things in name
// order, leaving out entities marked dead; once done, the records the level could not build
// are merged in (addUnbuiltRecords). Each slice goes on from the name after the last one taken,
// so entities added or removed between slices are met or missed as at that moment; whoever
// changes the level between slices starts a new capture. Placements are the world matrices of
// the level's last update (the editor updates it with every frame); the records are then those
// of captureLevel.
class LevelCapture {
public:
    // The level must outlive the capture.
    explicit LevelCapture(const Level& level) : level_(level) {}

    // Takes up to count more entities; true once everything is taken.
    bool step(std::size_t count);
    bool done() const { return phase_ == Phase::done; }
    // The records once done.
    LevelRecords take() { return std::move(records_); }

private:
    enum class Phase { statics, things, done };

    std::size_t takeStatics(std::size_t count);
    std::size_t takeThings(std::size_t count);

    const Level& level_;
    LevelRecords records_;
    Phase phase_ = Phase::statics;
    // The name of the last entity taken in this phase; empty before the first.
    std::string last_;
    bool started_ = false;
};

} // namespace trelis
