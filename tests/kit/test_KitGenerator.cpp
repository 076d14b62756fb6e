// The committed kit in data/ and the example levels are exactly what the generator writes.

#include "tools/kitgen/ExampleLevels.h"
#include "tools/kitgen/KitWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

// Paths are relative to the root and use forward slashes, so trees in different places can be
// compared as sets. Folders are not listed, so an empty one goes unnoticed.
std::set<std::string> filesBelow(const fs::path& root) {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            files.insert(fs::relative(entry.path(), root).generic_string());
        }
    }
    return files;
}

// Binary mode keeps line endings as they are on disk. A file that cannot be opened reads as empty.
std::string contents(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(KitGenerator, WritesExactlyTheCommittedData) {
    const fs::path committed = fs::path(TAMBLO_SOURCE_DIR) / "data";
    const fs::path generated = fs::path(TAMBLO_TEST_OUTPUT_DIR) / "kit-generated";
    // Files left by an interrupted run would otherwise count as generated.
    fs::remove_all(generated);
    kitgen::writeKit(generated);

    const std::set<std::string> expected = filesBelow(committed);
    // Without any committed files the loop below would check nothing.
    ASSERT_FALSE(expected.empty());
    // Comparing the sets catches extra files as well as missing ones; the loop only visits the
    // committed names.
    EXPECT_EQ(filesBelow(generated), expected);
    for (const std::string& file : expected) {
        // Comparing inside EXPECT_TRUE keeps whole file contents out of the failure output.
        EXPECT_TRUE(contents(generated / file) == contents(committed / file))
            << file << " differs: run tamblo-kitgen " << committed.string();
    }
    fs::remove_all(generated);
}

TEST(KitGenerator, WritesExactlyTheCommittedExampleLevels) {
    struct Example {
        const char* name;
        kitgen::TrackLevel (*build)(const kitgen::KitCatalogue&);
    };
    const kitgen::KitCatalogue catalogue = kitgen::kitCatalogue();
    // Both levels are built from the one catalogue. For "small", the output "kit-small.lua" is
    // compared with "examples/small.lua".
    for (const Example& example :
         {Example{"medium", kitgen::mediumExample}, Example{"small", kitgen::smallExample}}) {
        const std::string file = std::string(example.name) + ".lua";
        const fs::path committed = fs::path(TAMBLO_SOURCE_DIR) / "examples" / file;
        const fs::path generated = fs::path(TAMBLO_TEST_OUTPUT_DIR) / ("kit-" + file);
        example.build(catalogue).write(generated.string());
        EXPECT_TRUE(contents(generated) == contents(committed))
            << "examples/" << file << " differs: run tamblo-kitgen --level " << example.name << " "
            << committed.string();
        // Reached after a mismatch too, since EXPECT_TRUE does not end the test.
        fs::remove(generated);
    }
}

} // namespace
