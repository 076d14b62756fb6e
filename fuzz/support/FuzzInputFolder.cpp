/*
 * Makes a uniquely named temporary folder, rewrites input files in it and removes it with its
 * contents on destruction. Creation and write failures throw; a failed removal is ignored.
 */
#include "fuzz/support/FuzzInputFolder.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace fuzzsupport {

namespace {

// Memory-backed /dev/shm unless TMPDIR names a folder: rewriting a file on a
// disk can take milliseconds, a hundred times the run of a small input.
std::string temporaryRoot() {
    if (const char* tmp = std::getenv("TMPDIR"); tmp && *tmp)
        return tmp;
    // With an error code, a missing /dev/shm gives false instead of an exception, and /tmp is
    // used.
    std::error_code error;
    return std::filesystem::is_directory("/dev/shm", error) ? "/dev/shm" : "/tmp";
}

} // namespace

FuzzInputFolder::FuzzInputFolder() {
    std::string pattern = temporaryRoot() + "/tamblo-fuzz-XXXXXX";
    // mkdtemp replaces the six X characters in place, so it needs a writable, null-terminated
    // copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr)
        throw std::system_error(errno, std::generic_category(), "mkdtemp");
    path_ = name.data();
}

FuzzInputFolder::~FuzzInputFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string FuzzInputFolder::write(const std::string& name, const std::uint8_t* data,
                                   std::size_t size) const {
    const std::string path = (path_ / name).string();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        throw std::runtime_error("cannot write the input file " + path);
    const bool written = std::fwrite(data, 1, size, file) == size;
    // Buffered bytes may fail only at the close, so its result counts too; the close comes first
    // in the test so that a short write still closes the file.
    if (std::fclose(file) != 0 || !written)
        throw std::runtime_error("cannot write the input file " + path);
    return path;
}

} // namespace fuzzsupport
