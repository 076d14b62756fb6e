/*
 * Prints the records of one level file through LevelDumper. Parsing stores the path, and run reads
 * the whole file before it writes anything. A std::exception from reading or dumping becomes one
 * error line and status 1.
 */
#include "tools/cli/LevelDumper.h"
#include "tools/cli/SubcommandRegistry.h"

#include "game/level/LevelReader.h"

#include <CLI/CLI.hpp>

#include <exception>
#include <memory>

namespace tamblo::cli {

namespace {

// In a raw string the backslashes stay as typed, so the escapes listed here reach the reader as \n
// or \xHH and not as control characters.
const char* const dumpHelp =
    R"(Reads the level file and prints every record as the level reader delivers it:
all statics, then all links, then all things. Each record is one line, and a
static or thing is followed by its 4x4 world matrix, one line per row:

  static NAME class CLASS flipCull 0|1
    row M00 M01 M02 M03
    row M10 M11 M12 M13
    row M20 M21 M22 M23
    row M30 M31 M32 M33
  link E1NAME tag TAG1NAME flips X Y Z to E2NAME tag TAG2NAME flips X Y Z
  thing NAME class CLASS static STATICNAME
    row ... (four rows as above)

Rows 0-2 are the x, y and z axes, row 3 the position. Names are in double
quotes with C escapes (\" \\ \n \r \t, other control bytes as \xHH; other
bytes as they are). Numbers are the shortest text that reads back as the
exact single-precision value. A file that cannot be read prints nothing on
standard output, its error on standard error, and exits with status 1.
)";

class DumpCommand : public Subcommand {
public:
    void define(CLI::App& command) override {
        command.add_option("LEVEL", level_, "The level file.")->required();
    }

    int run(std::ostream& out, std::ostream& err) override {
        try {
            // The argument is evaluated before dump starts, so a file that fails to load leaves
            // standard output empty.
            LevelDumper(out).dump(trelis::readLevel(level_));
        } catch (const std::exception& error) {
            err << "tamblo-cli: " << error.what() << '\n';
            return 1;
        }
        return 0;
    }

private:
    std::string level_;
};

// The lambda builds a new command whenever an entry's make is called; registering creates none.
[[maybe_unused]] const bool registered =
    SubcommandRegistry::add({"dump", "Print the records of a level file in delivery order.",
                             dumpHelp, [] { return std::make_unique<DumpCommand>(); }});

} // namespace

} // namespace tamblo::cli
