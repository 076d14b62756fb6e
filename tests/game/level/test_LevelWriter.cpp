/*
 * Checks the text LevelWriter produces and how a save reaches the disk. A save goes from open
 * through the begin, write and endTable calls to close, and the target keeps its old contents
 * until close replaces it. Format tests compare the text with fixtures or read it back with
 * readLevel. The file tests provoke failures at open or close and then check that the previous
 * file is intact and that no temporary file is left in the folder.
 */
#include "game/level/ELevelWriteError.h"
#include "game/level/LevelReader.h"
#include "game/level/LevelWriter.h"

#include "tests/support/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <iterator>
#include <sys/resource.h>
#include <sys/stat.h>

#include <limits>
#include <string>
#include <vector>

namespace trelis {
namespace {

using testsupport::TemporaryFolder;

using testing::ElementsAre;
using testing::HasSubstr;

// Gives the contents of the fixture, not its path, so that they can be compared directly with a
// saved file.
std::string fixture(const std::string& name) {
    return TemporaryFolder::read(std::string(TAMBLO_FIXTURES_DIR) + "/LevelWriter/" + name);
}

// An unrotated matrix moved to the given point; the translation sits in elements 12 to 14.
LevelMatrix placed(float x, float y, float z) {
    LevelMatrix m = levelIdentity;
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}

// Writes a level with the given statics between empty things and links tables.
void writeStatics(LevelWriter& writer, const std::string& path, int count) {
    // Stops short of close, so the caller decides whether the save is completed, fails or is
    // abandoned. A count of 0 gives three empty tables.
    writer.open(path);
    writer.beginStatics();
    for (int i = 0; i < count; ++i)
        writer.writeStatic("wall" + std::to_string(i), "wall", levelIdentity, false);
    writer.endTable();
    writer.beginThings();
    writer.endTable();
    writer.beginLinks();
    writer.endTable();
}

TEST(LevelWriter, EmptyLevelIsNineLines) {
    TemporaryFolder folder;
    const std::string path = folder.file("empty.lua");
    LevelWriter writer;
    writeStatics(writer, path, 0);
    writer.close();
    const std::string text = TemporaryFolder::read(path);
    EXPECT_EQ(text, fixture("empty.lua"));
    // The line count is checked apart from the fixture, so editing the fixture alone cannot change
    // the size of an empty level unnoticed.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 9);
}

TEST(LevelWriter, WritesTheExactFormat) {
    TemporaryFolder folder;
    const std::string path = folder.file("small.lua");
    // A quarter turn about the second axis, placed at (10, 0, -2.5). The zeros and ones sit off
    // the diagonal, so rows written in the wrong order would show up in the text.
    LevelMatrix turned{0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 10, 0, -2.5f, 1};
    LevelWriter writer;
    writer.open(path);
    writer.beginStatics();
    writer.writeStatic("road_curve90000", "road_curve90", turned, true);
    writer.writeStatic("wall000", "wall", levelIdentity, false);
    writer.endTable();
    writer.beginThings();
    // The coordinates cover a rounded fraction, a large number and a tiny negative one. In
    // printf's %g form they are 0.333333, 1e+06 and -1.5e-07.
    writer.writeThing("crate000", "crate", "wall000", placed(1.0f / 3.0f, 1e6f, -1.5e-7f));
    writer.endTable();
    writer.beginLinks();
    // Flips other than 1 and -1 are passed on purpose: the writer stores a positive value as 1 and
    // anything else here as -1, so 0.5 becomes 1 and 0 becomes -1.
    writer.writeLink("road_curve90000", "wall000", "end", "start", {1, 1, 1}, {-1, 0.5f, 0});
    writer.endTable();
    writer.close();
    EXPECT_EQ(TemporaryFolder::read(path), fixture("small.lua"));
}

TEST(LevelWriter, RecordsReadBackEqualAfterRounding) {
    TemporaryFolder folder;
    const std::string path = folder.file("round.lua");
    const LevelMatrix third = placed(1.0f / 3.0f, -2.0f / 3.0f, 12345.678f);
    // Names that break a naive quoting: a quote, a backslash, line ends, control bytes, UTF-8, a
    // byte that is not valid UTF-8, and a long-bracket end. Some literals are split so that C++
    // does not take the next character into the escape, as it would with the 9 after \x07. The NUL
    // name passes its length of 5, since the string would otherwise end at the NUL.
    const std::vector<std::string> names = {"it's",
                                            "back\\slash",
                                            "two\nlines",
                                            "cr\rtab\t",
                                            std::string("nul\0"
                                                        "1",
                                                        5),
                                            "bell\x07"
                                            "9",
                                            "Stra\xc3\x9f"
                                            "e \xe2\x80\x94 \xff",
                                            "]]"};
    LevelWriter writer;
    writer.open(path);
    writer.beginStatics();
    for (const auto& name : names)
        writer.writeStatic(name, "class " + name, third, name.size() % 2 == 0);
    writer.endTable();
    writer.beginThings();
    for (const auto& name : names)
        writer.writeThing(name, "crate", names[0], levelIdentity);
    writer.endTable();
    writer.beginLinks();
    writer.writeLink(names[1], names[2], names[3], names[6], {1, -1, 0}, {0.2f, 5, -3});
    writer.endTable();
    writer.close();

    const LevelRecords read = readLevel(path);
    // Numbers are written with six significant digits, so 12345.678 returns as 12345.7 and a third
    // as 0.333333. The expected matrix must hold these rounded values, not the ones passed in.
    LevelMatrix rounded = levelIdentity;
    rounded[12] = 0.333333f;
    rounded[13] = -0.666667f;
    rounded[14] = 12345.7f;
    ASSERT_EQ(read.statics.size(), names.size());
    ASSERT_EQ(read.things.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(read.statics[i],
                  (StaticRecord{names[i], "class " + names[i], rounded, names[i].size() % 2 == 0}));
        EXPECT_EQ(read.things[i], (ThingRecord{names[i], "crate", names[0], levelIdentity}));
    }
    // The flips come back as signs: {1, -1, 0} reads as {1, -1, -1} and {0.2, 5, -3} as {1, 1,
    // -1}. A zero counts as not positive.
    EXPECT_THAT(read.links, ElementsAre(LinkRecord{
                                names[1], names[2], names[3], names[6], {1, -1, -1}, {1, 1, -1}}));
}

TEST(LevelWriter, NonFiniteNumbersStayReadable) {
    TemporaryFolder folder;
    const std::string path = folder.file("odd.lua");
    const float infinity = std::numeric_limits<float>::infinity();
    LevelWriter writer;
    writer.open(path);
    writer.beginStatics();
    writer.writeStatic("odd", "wall", placed(infinity, -infinity, std::nanf("")), false);
    writer.endTable();
    writer.beginThings();
    writer.endTable();
    writer.beginLinks();
    writer.endTable();
    writer.close();
    // Lua has no literal for infinity or NaN, so they are written as divisions that yield them
    // when the file is run.
    EXPECT_THAT(TemporaryFolder::read(path), HasSubstr("pos={1/0,-1/0,0/0}"));

    const LevelRecords read = readLevel(path);
    ASSERT_EQ(read.statics.size(), 1u);
    EXPECT_EQ(read.statics[0].matrix[12], infinity);
    EXPECT_EQ(read.statics[0].matrix[13], -infinity);
    // NaN is unequal to itself, so an equality check would fail even on a correct value.
    EXPECT_TRUE(std::isnan(read.statics[0].matrix[14]));
}

// Many records and one longer than the writer gathers at once: the text reaches the file whole
// and in order.
TEST(LevelWriter, TextLongerThanOneWriteReadsBackWhole) {
    TemporaryFolder folder;
    const std::string path = folder.file("long.lua");
    LevelRecords records;
    for (int i = 0; i < 5000; ++i)
        records.statics.push_back({"wall" + std::to_string(i), "wall",
                                   placed(0.1f * static_cast<float>(i), 1, 2), false});
    records.statics.push_back({std::string(300000, 'n'), "wall", levelIdentity, true});
    writeLevel(path, records);

    const LevelRecords read = readLevel(path);
    ASSERT_EQ(read.statics.size(), records.statics.size());
    // Just the names are compared, because the positions were rounded when written. ASSERT stops
    // at the first mismatch instead of reporting thousands.
    for (std::size_t i = 0; i < read.statics.size(); ++i)
        ASSERT_EQ(read.statics[i].name, records.statics[i].name);
    // The product 0.1f * 4999 is written as 499.9 and read as the float nearest to that, whatever
    // the last bits of the product were.
    EXPECT_EQ(read.statics[4999].matrix[12], 499.9f);
    // The long record has an identity matrix, which rounding leaves unchanged, so it can be
    // compared whole.
    EXPECT_EQ(read.statics[5000], records.statics[5000]);
}

TEST(LevelWriter, PlainNamesAreWrittenVerbatimAndOthersEscaped) {
    TemporaryFolder folder;
    const std::string path = folder.file("names.lua");
    LevelWriter writer;
    writer.open(path);
    writer.beginStatics();
    // Byte 1 is followed by the digit 2, so it needs the three-digit escape: \0012 reads as byte 1
    // and then '2', whereas \12 would be a single line feed. The double quote and the UTF-8 letter
    // need no escape inside single quotes.
    writer.writeStatic("a b\"c\xc3\xa9",
                       std::string("q'\\\n\r\t\x01"
                                   "2\x7f",
                                   9),
                       levelIdentity, false);
    writer.endTable();
    // The writer accepts a close after one table, although readLevel would reject such a file for
    // its missing tables.
    writer.close();
    EXPECT_THAT(TemporaryFolder::read(path),
                HasSubstr("name='a b\"c\xc3\xa9', clazz='q\\'\\\\\\n\\r\\t\\0012\\127', pos="));
}

TEST(LevelWriter, SaveReplacesThePreviousFileKeepingItsPermissions) {
    TemporaryFolder folder;
    const std::string path = folder.write("level.lua", "previous");
    // Set explicitly so that the expected mode does not depend on the umask of the process.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    LevelWriter writer;
    writeStatics(writer, path, 0);
    EXPECT_EQ(TemporaryFolder::read(path), "previous") << "replaced only at close";
    writer.close();
    EXPECT_EQ(TemporaryFolder::read(path), fixture("empty.lua"));
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    // The mask drops the file type and keeps the permission, set-id and sticky bits.
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    // A single entry shows that the temporary file was moved into place and not left beside the
    // target.
    EXPECT_THAT(folder.entries(), ElementsAre("level.lua"));
}

TEST(LevelWriter, OpenReportsAFolderThatDoesNotExist) {
    TemporaryFolder folder;
    const std::string path = folder.file("missing/level.lua");
    LevelWriter writer;
    try {
        writer.open(path);
        FAIL() << "no error";
    } catch (const ELevelWriteError& error) {
        EXPECT_EQ(error.levelFile(), path);
        // The writer creates its temporary file in the target's folder already at open, so a
        // missing folder is reported before a record is written.
        EXPECT_EQ(error.cause(), "cannot create a file in its folder: No such file or directory");
    }
    EXPECT_TRUE(folder.entries().empty());
}

TEST(LevelWriter, AbandonedSaveLeavesThePreviousFile) {
    TemporaryFolder folder;
    const std::string path = folder.write("level.lua", "previous");
    {
        // The inner block destroys the writer without a close; its destructor must drop the
        // unfinished save and remove the temporary file.
        LevelWriter writer;
        writeStatics(writer, path, 3);
    }
    EXPECT_EQ(TemporaryFolder::read(path), "previous");
    EXPECT_THAT(folder.entries(), ElementsAre("level.lua"));
}

// Lets this process write files of at most the given size while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        // Passing the size limit raises SIGXFSZ, which by default ends the process. With the
        // signal ignored, the write fails with EFBIG instead and the writer can report it. This
        // must be done before the limit is lowered.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previous_;
        // Lowering just the soft limit lets an unprivileged process raise it again in the
        // destructor; a lowered hard limit could not be restored.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit is lifted before the old handler returns, so the default action is never in force
    // together with the small limit.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    void (*previousHandler_)(int);
};

TEST(LevelWriter, FailedWriteLeavesThePreviousFileByteForByte) {
    TemporaryFolder folder;
    const std::string previous = fixture("small.lua");
    const std::string path = folder.write("level.lua", previous);
    LevelWriter writer;
    // The text of 40 records is well over 512 bytes, so it cannot fit under the limit set below.
    writeStatics(writer, path, 40);
    try {
        // Lives just inside the try block. Unwinding destroys it before the handler runs, so the
        // checks and the test output are not limited in size.
        const FileSizeLimit limit(512);
        writer.close();
        FAIL() << "no error";
    } catch (const ELevelWriteError& error) {
        // The system's message for EFBIG, which shows that the failed write itself was reported.
        EXPECT_EQ(error.cause(), "cannot write: File too large");
    }
    EXPECT_EQ(TemporaryFolder::read(path), previous);
    EXPECT_THAT(folder.entries(), ElementsAre("level.lua"));
}

TEST(LevelWriter, TargetThatCannotBeReplacedIsReported) {
    TemporaryFolder folder;
    const std::string path = folder.file("taken");
    std::filesystem::create_directory(path);
    LevelWriter writer;
    // A directory at the target does not stop open or the writes; the conflict shows at close,
    // when the finished file is to take the target's name.
    writeStatics(writer, path, 1);
    try {
        writer.close();
        FAIL() << "no error";
    } catch (const ELevelWriteError& error) {
        EXPECT_EQ(error.cause(), "cannot replace the file: Is a directory");
    }
    EXPECT_TRUE(std::filesystem::is_directory(path));
    // The temporary file is removed after a failed replacement too.
    EXPECT_THAT(folder.entries(), ElementsAre("taken"));
}

TEST(LevelWriter, ReadOnlyFileIsRefusedAndSaveAsAnotherNameWorks) {
    TemporaryFolder folder;
    const std::string path = folder.write("level.lua", "previous");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    LevelWriter writer;
    try {
        // Replacing a file by renaming needs write permission on its folder, not on the file, so
        // the system alone would let this save through. The writer has to refuse it itself, and
        // does so at open, before work is put into the save.
        writer.open(path);
        FAIL() << "no error";
    } catch (const ELevelWriteError& error) {
        EXPECT_EQ(std::string(error.what()),
                  path + ": the file is read-only; save it under another name");
    }
    EXPECT_EQ(TemporaryFolder::read(path), "previous");

    // The same writer is used again: a failed open leaves it ready for another one.
    writeStatics(writer, folder.file("copy.lua"), 0);
    writer.close();
    EXPECT_EQ(TemporaryFolder::read(folder.file("copy.lua")), fixture("empty.lua"));
    EXPECT_THAT(folder.entries(), ElementsAre("copy.lua", "level.lua"));
}

// The level saved through a link: the file at the end of the chain gets the
// text, every link stays a link, and no temporary file is left anywhere.
TEST(LevelWriter, SaveThroughSymbolicLinksReplacesTheLinkedFile) {
    TemporaryFolder folder;
    std::filesystem::create_directory(folder.file("work"));
    std::filesystem::create_directory(folder.file("store"));
    const std::string stored = folder.write("store/level.lua", "previous");
    ASSERT_EQ(::chmod(stored.c_str(), 0640), 0);
    // A relative target is resolved from the folder that holds the link, here work, and not from
    // the current directory of the process.
    std::filesystem::create_symlink("../store/level.lua", folder.file("work/relative.lua"));
    // Makes a chain of two links, absolute.lua to work/relative.lua to store/level.lua, so
    // following one link is not enough.
    std::filesystem::create_symlink(folder.file("work/relative.lua"), folder.file("absolute.lua"));
    // Points at a file that does not exist yet; saving through it must create store/new.lua.
    std::filesystem::create_symlink("store/new.lua", folder.file("dangling.lua"));

    for (const char* link : {"work/relative.lua", "absolute.lua"}) {
        // Puts the old text back, so the second pass cannot succeed on what the first one saved.
        folder.write("store/level.lua", "previous");
        LevelWriter writer;
        writeStatics(writer, folder.file(link), 0);
        writer.close();
        EXPECT_EQ(TemporaryFolder::read(stored), fixture("empty.lua")) << link;
        EXPECT_TRUE(std::filesystem::is_symlink(folder.file(link))) << link;
        struct stat status {};
        ASSERT_EQ(::stat(stored.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0640u);
    }
    LevelWriter writer;
    writeStatics(writer, folder.file("dangling.lua"), 0);
    writer.close();
    EXPECT_EQ(TemporaryFolder::read(folder.file("store/new.lua")), fixture("empty.lua"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.file("dangling.lua")));
    EXPECT_THAT(folder.entries(), ElementsAre("absolute.lua", "dangling.lua", "store", "work"));
    // store holds level.lua and new.lua, and work holds the relative link. A leftover temporary
    // file in either would raise its count.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.file("store")), {}), 2);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.file("work")), {}), 1);
}

TEST(LevelWriter, LinkLoopIsReported) {
    TemporaryFolder folder;
    // The two links point at each other, so following them has no end. The writer must give up at
    // open and leave both links as they were.
    std::filesystem::create_symlink("b.lua", folder.file("a.lua"));
    std::filesystem::create_symlink("a.lua", folder.file("b.lua"));
    LevelWriter writer;
    try {
        writer.open(folder.file("a.lua"));
        FAIL() << "no error";
    } catch (const ELevelWriteError& error) {
        EXPECT_EQ(error.cause(), "too many levels of symbolic links");
    }
    EXPECT_THAT(folder.entries(), ElementsAre("a.lua", "b.lua"));
}

TEST(LevelWriter, WritingWithoutAnOpenFileIsAProgrammingError) {
    LevelWriter writer;
    // Misuse shows as std::logic_error at the first call, and a close without an open is misuse as
    // well, not a silent no-op.
    EXPECT_THROW(writer.beginStatics(), std::logic_error);
    EXPECT_THROW(writer.close(), std::logic_error);
}

} // namespace
} // namespace trelis
