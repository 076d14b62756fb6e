#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace fuzzsupport {

// A private folder for the inputs of one fuzzing process, removed at exit. The
// readers under test open files by path, so each input is written to a file.
class FuzzInputFolder {
public:
    FuzzInputFolder();
    ~FuzzInputFolder();
    FuzzInputFolder(const FuzzInputFolder&) = delete;
    FuzzInputFolder& operator=(const FuzzInputFolder&) = delete;

    // The folder with a trailing separator.
    std::string base() const { return path_.string() + "/"; }
    // Writes the bytes as the named file (replacing it) and returns its path.
    std::string write(const std::string& name, const std::uint8_t* data, std::size_t size) const;

private:
    std::filesystem::path path_;
};

} // namespace fuzzsupport
