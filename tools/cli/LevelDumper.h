#pragma once

#include "game/level/LevelReadListener.h"

#include <ostream>
#include <string>

namespace tamblo::cli {

// Prints each record of a level as it is delivered (the form is in DumpCommand's help).
class LevelDumper : public trelis::LevelReadListener {
public:
    explicit LevelDumper(std::ostream& out) : out_(out) {}

    void addStatic(const std::string& name, const std::string& clazz,
                   const trelis::LevelMatrix& matrix, bool flipCull) override;
    void addStaticLink(const std::string& e1name, const std::string& e2name,
                       const std::string& tag1name, const std::string& tag2name,
                       const trelis::LevelFlips& flips1, const trelis::LevelFlips& flips2) override;
    void addThing(const std::string& name, const std::string& clazz, const std::string& staticName,
                  const trelis::LevelMatrix& matrix) override;

    // Text in double quotes with C escapes: \" \\ \n \r \t, other bytes below
    // 0x20 and 0x7f as \xHH; all other bytes as they are.
    static std::string quoted(const std::string& text);
    // The shortest decimal text that reads back as exactly this float.
    static std::string number(float value);

private:
    void writeMatrix(const trelis::LevelMatrix& matrix);

    std::ostream& out_;
};

} // namespace tamblo::cli
