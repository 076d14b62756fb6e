/*
 * Names a path from the process id, a counter and the suffix without creating a file, and removes
 * what is there on destruction.
 */
#include "bench/support/TemporaryFile.h"

#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace trelis::bench {

TemporaryFile::TemporaryFile(const std::string& suffix) {
    static int serial = 0;
    path_ =
        (std::filesystem::temp_directory_path() /
         ("tamblo-bench-" + std::to_string(::getpid()) + "-" + std::to_string(serial++) + suffix))
            .string();
}

TemporaryFile::~TemporaryFile() {
    // Takes the error of a failed removal, which would otherwise be thrown from the destructor.
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
}

} // namespace trelis::bench
