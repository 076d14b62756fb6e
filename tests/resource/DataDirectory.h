#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// A copy of the fixture data directory (tex/, mesh/, fx/, script/) that a test
// may change; removed with the object.
class DataDirectory {
public:
    DataDirectory() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::filesystem::path(TAMBLO_TEST_OUTPUT_DIR) / "resource-data" /
                (std::string(test->test_suite_name()) + "." + test->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_.parent_path());
        std::filesystem::copy(std::filesystem::path(TAMBLO_FIXTURES_DIR) / "ResourceData", root_,
                              std::filesystem::copy_options::recursive);
    }
    ~DataDirectory() { std::filesystem::remove_all(root_); }
    DataDirectory(const DataDirectory&) = delete;
    DataDirectory& operator=(const DataDirectory&) = delete;

    // The directory of one kind, ending in a slash: sub("mesh") is ".../mesh/".
    std::string sub(const std::string& kind) const { return (root_ / kind).string() + "/"; }

    // Copies a file of the directory to another name (within the same kind).
    void copy(const std::string& kind, const std::string& from, const std::string& to) const {
        std::filesystem::copy_file(root_ / kind / from, root_ / kind / to,
                                   std::filesystem::copy_options::overwrite_existing);
    }

private:
    std::filesystem::path root_;
};
