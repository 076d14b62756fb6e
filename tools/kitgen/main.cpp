// tamblo-kitgen: writes the bundled sample kit, or an example level built from it.

#include "tools/kitgen/KitWriter.h"

#include <cstring>
#include <exception>
#include <iostream>

namespace {

int usage()
{
    std::cerr << "usage: tamblo-kitgen OUTDIR\n"
                 "  writes the sample kit (script/, mesh/, tex/, fx/) below OUTDIR\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || std::strcmp(argv[1], "--help") == 0) {
        return usage();
    }
    try {
        kitgen::writeKit(argv[1]);
    } catch (const std::exception& e) {
        std::cerr << "tamblo-kitgen: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
