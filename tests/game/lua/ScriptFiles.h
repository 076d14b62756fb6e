#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace trelis {

// A fresh folder for one test's data files, removed afterwards.
class ScriptFiles {
public:
    ScriptFiles() {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() /
                  ("tamblo-" + std::string(test->test_suite_name()) + "-" + test->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    ~ScriptFiles() { std::filesystem::remove_all(folder_); }

    // Writes text as the file name in the folder and returns its path.
    std::string write(const std::string& name, const std::string& text) const {
        const auto path = folder_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    // The folder with a trailing separator, as a base directory.
    std::string base() const { return folder_.string() + "/"; }

private:
    std::filesystem::path folder_;
};

} // namespace trelis
