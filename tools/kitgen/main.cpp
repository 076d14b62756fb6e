// tamblo-kitgen: writes the bundled sample kit, or an example level built from it.

#include "tools/kitgen/ExampleLevels.h"
#include "tools/kitgen/KitWriter.h"

#include <exception>
#include <iostream>
#include <string>

namespace {

// Prints to the error stream and returns 2, which scripts can tell from 1 for a failed run. --help
// ends here as well.
int usage() {
    std::cerr
        << "usage: tamblo-kitgen OUTDIR\n"
           "         writes the sample kit (script/, mesh/, tex/, fx/) below OUTDIR\n"
           "       tamblo-kitgen --level medium FILE\n"
           "         writes the medium example level (examples/medium.lua)\n"
           "       tamblo-kitgen --level small FILE\n"
           "         writes the small example level (examples/small.lua)\n"
           "       tamblo-kitgen --level large FILE\n"
           "         writes a level of 10000 linked statics and 10000 things for benchmarks\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    const std::string first = argc > 1 ? argv[1] : "";
    try {
        // A lone argument is taken as the output directory, so --help has to be excluded or the
        // kit would be written into a folder of that name.
        if (argc == 2 && first != "--help") {
            kitgen::writeKit(first);
            return 0;
        }
        if (argc == 4 && first == "--level") {
            const std::string which = argv[2];
            // TrackLevel keeps a reference to its catalogue, so this object has to outlive the
            // level until write returns.
            const kitgen::KitCatalogue catalogue = kitgen::kitCatalogue();
            if (which == "medium") {
                kitgen::mediumExample(catalogue).write(argv[3]);
                return 0;
            }
            if (which == "small") {
                kitgen::smallExample(catalogue).write(argv[3]);
                return 0;
            }
            if (which == "large") {
                // 100 by 100 gives the 10000 statics promised in the usage text; change the two
                // together.
                kitgen::largeExample(catalogue, 100, 100).write(argv[3]);
                return 0;
            }
        }
    } catch (const std::exception& e) {
        std::cerr << "tamblo-kitgen: " << e.what() << '\n';
        return 1;
    }
    // Reached with a wrong number of arguments or an unknown level name, since the successful
    // branches return earlier.
    return usage();
}
