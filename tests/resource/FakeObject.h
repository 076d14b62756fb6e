#pragma once

#include <string>
#include <vector>

// A reference-counted stand-in for a device object: writes "release <name>"
// to a shared log when its last reference goes.
class FakeObject {
public:
    FakeObject(std::vector<std::string>& log, std::string name)
        : log_(log), name_(std::move(name)) {}

    unsigned long Release() {
        log_.push_back("release " + name_);
        delete this;
        return 0;
    }

    const std::string& name() const { return name_; }

private:
    ~FakeObject() = default;
    std::vector<std::string>& log_;
    std::string name_;
};
