/*
 * Checks that a thumbnail's key follows the things its picture is drawn from. The fixture writes a
 * small data folder and a mesh class whose parts name some of those files. A test takes a key,
 * changes a file or the class, and takes the key again to see whether it moved. Relevant changes
 * must move it, while unrelated files and bare timestamps must not.
 */
#include "editor/picture/ClassThumbnailKey.h"
#include "game/defs/MeshClass.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>

using namespace trelis;

namespace {

// A class "piece" drawn with two parts, and the files of a small data folder.
class ClassThumbnailKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* sub : {"mesh", "tex", "fx"})
            std::filesystem::create_directories(folder.path() / sub);
        folder.write("mesh/piece.x", "xof 0303txt 0032 piece");
        folder.write("tex/road.png", "road pixels");
        folder.write("tex/kerb.png", "kerb pixels");
        folder.write("tex/unused.png", "unused pixels");
        folder.write("fx/lit.fx", "lit effect");
        folder.write("fx/_global.fx", "global effect");
        // Neither part names tex/unused.png or fx/_global.fx, yet the cases below expect the
        // global effect to count and the unused texture not to. The mesh is found by the class
        // name, as mesh/piece.x.
        piece.appendParts({{"road.png", "lit.fx", 0}, {"kerb.png", "lit.fx", 1}});
    }

    // Computed afresh on each call, so it reflects the folder and the class as they are at that
    // moment.
    std::string key(ClassThumbnail::Kind kind = ClassThumbnail::Kind::staticClass) const {
        return classThumbnailKey(kind, piece, folder.path());
    }

    testsupport::TemporaryFolder folder;
    MeshClass piece{"piece"};
};

TEST_F(ClassThumbnailKeyTest, TheKeyChangesWithWhatThePictureIsDrawnFromAndOnlyWithThat) {
    const std::string before = key();
    // The key is 16 lowercase hexadecimal digits.
    EXPECT_EQ(before.size(), 16u);
    EXPECT_EQ(before.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(key(), before);
    // The same class and files give another key when drawn as the other kind.
    EXPECT_NE(key(ClassThumbnail::Kind::thingClass), before);

    // The cases run in this order on one folder and are not undone: the mesh has to be edited
    // before it is removed, and the added part stays for the cases after it.
    const struct {
        const char* change;
        std::function<void()> make;
        bool changesKey;
    } cases[] = {
        {"mesh edited", [&] { folder.write("mesh/piece.x", "xof 0303txt 0032 piece2"); }, true},
        {"texture edited", [&] { folder.write("tex/kerb.png", "kerb pixels, new"); }, true},
        {"effect edited", [&] { folder.write("fx/lit.fx", "lit effect, new"); }, true},
        {"global effect edited", [&] { folder.write("fx/_global.fx", "global, new"); }, true},
        {"mesh removed", [&] { std::filesystem::remove(folder.path() / "mesh/piece.x"); }, true},
        {"part added",
         [&] {
             // Its texture and effect are already used by the first part, so no new file comes in;
             // the extra part itself has to move the key.
             piece.appendParts({{"road.png", "lit.fx", 2}});
         },
         true},
        {"unused texture edited", [&] { folder.write("tex/unused.png", "other"); }, false},
        {"texture written again unchanged",
         [&] {
             folder.write("tex/road.png", "road pixels");
             // Moving the time an hour ahead makes sure it differs from before, so an equal key
             // shows that contents count and times do not.
             std::filesystem::last_write_time(folder.path() / "tex/road.png",
                                              std::filesystem::file_time_type::clock::now() +
                                                  std::chrono::hours(1));
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // Taken anew for each case, so a case is measured against the state its predecessors left.
        const std::string earlier = key();
        c.make();
        EXPECT_EQ(key() != earlier, c.changesKey);
    }
}

TEST_F(ClassThumbnailKeyTest, AMissingFileThatAppearsChangesTheKey) {
    std::filesystem::remove(folder.path() / "tex/kerb.png");
    // A missing texture still yields a key, and that key must differ from the one with the file
    // present, or a picture made without it would go on being used.
    const std::string missing = key();
    folder.write("tex/kerb.png", "");
    EXPECT_NE(key(), missing);
}

} // namespace
