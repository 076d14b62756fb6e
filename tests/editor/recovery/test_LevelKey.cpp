/*
 * Checks the names made from level paths: a readable stem, then a dash and 16 hexadecimal digits
 * that differ between folders, or a fixed word for the empty path.
 */
#include "editor/recovery/LevelKey.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::MatchesRegex;

TEST(LevelKey, NamesTheLevelAndTellsFoldersApart) {
    struct Case {
        std::string path, pattern;
    } cases[] = {
        {"/levels/medium.lua", "medium-[0-9a-f]{16}"},
        {"/levels/a.b.lua", "a\\.b-[0-9a-f]{16}"},
        // A leading dot would hide the files among the folder's unfinished ones.
        {"/levels/.hidden.lua", "_\\.hidden-[0-9a-f]{16}"},
        {"/levels/noextension", "noextension-[0-9a-f]{16}"},
        {"", "untitled"},
    };
    for (const Case& c : cases)
        EXPECT_THAT(trelis::levelKey(c.path), MatchesRegex(c.pattern)) << c.path;

    // The same path has to give the same key each time, or files stored under it would not be
    // found again.
    EXPECT_EQ(trelis::levelKey("/levels/medium.lua"), trelis::levelKey("/levels/medium.lua"));
    EXPECT_NE(trelis::levelKey("/levels/medium.lua"), trelis::levelKey("/other/medium.lua"));
    EXPECT_NE(trelis::levelKey("/levels/medium.lua"), trelis::levelKey("/levels/medium2.lua"));
}

TEST(LevelKey, ALongNameIsCutAtACharacterBoundary) {
    // 40 two-byte characters: the cut at 64 bytes falls between characters, at 63 inside one.
    std::string name;
    // Makes 80 bytes, more than a stem may have.
    for (int i = 0; i < 40; ++i)
        name += "\xc3\xa9";
    for (const std::string& prefix : {std::string(), std::string("x")}) {
        // Without the prefix, 32 characters fill 64 bytes. With "x", 31 characters end at byte 63
        // and the next would not fit whole.
        const std::string stem = trelis::levelStem("/levels/" + prefix + name + ".lua");
        EXPECT_LE(stem.size(), 64u);
        EXPECT_GE(stem.size(), 63u);
        EXPECT_NE(static_cast<unsigned char>(stem.back()), 0xc3) << "cut inside a character";
        // Shortening may only drop bytes from the end.
        EXPECT_EQ(stem, (prefix + name).substr(0, stem.size()));
    }
}

} // namespace
