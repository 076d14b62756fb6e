#pragma once

#include <string>

namespace trelis::bench {

// A path in the system's temporary folder that no other TemporaryFile of this process
// uses; whatever is there is removed when the object goes.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& suffix);
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile();

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

} // namespace trelis::bench
