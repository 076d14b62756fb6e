/*
 * Gives a running test its own directory under the system's temporary one, with helpers to write,
 * read and list files.
 */
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace testsupport {

TemporaryFolder::TemporaryFolder() {
    // Null outside a test, so the folder must be made while one runs.
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    // The process number keeps apart the runs of one test in several trees at once.
    std::string name =
        "tamblo-" + std::to_string(::getpid()) + "-" + test->test_suite_name() + "-" + test->name();
    // Parameterised tests have slashes in their names, which would nest folders: "Load/0" becomes
    // "Load_0".
    std::replace(name.begin(), name.end(), '/', '_');
    path_ = std::filesystem::temp_directory_path() / name;
    // A second folder in the same test has the same path and would empty the first.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TemporaryFolder::~TemporaryFolder() {
    std::filesystem::remove_all(path_);
}

std::string TemporaryFolder::write(const std::string& name, const std::string& text) const {
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the path is returned.
    std::ofstream(path_ / name, std::ios::binary) << text;
    return file(name);
}

std::string TemporaryFolder::read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> TemporaryFolder::entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace testsupport
