#pragma once

#include "game/level/LevelRecords.h"

#include <ostream>
#include <string>

namespace tamblo::cli {

// Prints each record of a level: statics, then links, then things (the form is in
// DumpCommand's help).
class LevelDumper {
public:
    explicit LevelDumper(std::ostream& out) : out_(out) {}

    void dump(const trelis::LevelRecords& records);

    // Text in double quotes with C escapes: \" \\ \n \r \t, other bytes below
    // 0x20 and 0x7f as \xHH; all other bytes as they are.
    static std::string quoted(const std::string& text);
    // The shortest decimal text that reads back as exactly this float.
    static std::string number(float value);

private:
    void writeStatic(const trelis::StaticRecord& record);
    void writeLink(const trelis::LinkRecord& record);
    void writeThing(const trelis::ThingRecord& record);
    void writeMatrix(const trelis::LevelMatrix& matrix);

    std::ostream& out_;
};

} // namespace tamblo::cli
