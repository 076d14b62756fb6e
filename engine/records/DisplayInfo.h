#pragma once

#include "engine/records/ProcessWide.h"

#include <cstdint>
#include <string>

namespace trelis {

// What the device framework tells about the display: the back-buffer size and
// the two statistics texts. Written by the engine host on device creation,
// restore and every frame.
class DisplayInfo : public ProcessWide<DisplayInfo> {
public:
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::string frameStats;
    std::string deviceStats;
};

} // namespace trelis
