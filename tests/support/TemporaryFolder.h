#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// A fresh folder for one test, named after the process and the running test and removed
// afterwards.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    std::string file(const std::string& name) const { return (path_ / name).string(); }
    // The folder with a trailing separator, as a base directory.
    std::string base() const { return path_.string() + "/"; }
    const std::filesystem::path& path() const { return path_; }

    // Writes text as the named file and returns its path.
    std::string write(const std::string& name, const std::string& text) const;
    // The whole content of a file ("" when it cannot be read).
    static std::string read(const std::string& path);
    // Names of the entries in the folder, sorted.
    std::vector<std::string> entries() const;

private:
    std::filesystem::path path_;
};

} // namespace testsupport
