/*
 * Checks readWrittenLevel, which takes level text in the written form directly and gives an empty
 * optional for other text. Lua is the reference: for accepted text the records must match, bit for
 * bit, those that readLevel gets from running the same text. Further tests feed it text outside
 * the form, text cut short and a stop request, each of which must give nothing. The records are
 * compared as strings built by describe.
 */
#include "game/level/LevelReader.h"
#include "game/level/LevelWriter.h"
#include "game/level/WrittenLevelReader.h"

#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <stop_token>
#include <string>
#include <string_view>

namespace trelis {
namespace {

using testsupport::TemporaryFolder;

// The records as text that tells every float apart by its bits (NaN, the sign of zero).
std::string describe(const LevelRecords& records) {
    std::string text;
    // Appends the bits of each float as a decimal integer. Comparing values would take -0 for 0
    // and find NaN different from itself.
    const auto floats = [&text](const auto& values) {
        for (const float value : values) {
            std::uint32_t bits = 0;
            std::memcpy(&bits, &value, sizeof bits);
            text += std::to_string(bits) + ",";
        }
    };
    // The kinds are listed in a fixed order, so two texts that differ just in the order of their
    // tables give the same description.
    for (const StaticRecord& s : records.statics) {
        text += "S[" + s.name + "|" + s.clazz + "|" + (s.flipCull ? "flip|" : "|");
        floats(s.matrix);
        text += "]\n";
    }
    for (const ThingRecord& t : records.things) {
        text += "T[" + t.name + "|" + t.clazz + "|" + t.staticName + "|";
        floats(t.matrix);
        text += "]\n";
    }
    for (const LinkRecord& l : records.links) {
        text += "L[" + l.e1name + "|" + l.e2name + "|" + l.tag1name + "|" + l.tag2name + "|";
        floats(l.flips1);
        floats(l.flips2);
        text += "]\n";
    }
    return text;
}

// What readLevel reads from Lua's run of the text: a comment at the end keeps the text out of
// the written form.
std::string throughLua(TemporaryFolder& folder, const std::string& text) {
    // The line end before the comment keeps it off the last line of a text that has no line end of
    // its own.
    return describe(readLevel(folder.write("run.lua", text + "\n-- run by Lua\n")));
}

// Binary mode and a whole-buffer copy keep the bytes exactly as stored, since the reader judges
// the text byte by byte.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Texts in the written form: each reads to what Lua's run of it leaves.
class WrittenLevelReaderText : public testing::TestWithParam<std::string> {};

// The text is read three ways: directly, by a forced run in Lua, and by readLevel on the plain
// text. The last shows that a caller of readLevel gets the same records whichever way it takes.
TEST_P(WrittenLevelReaderText, ReadsWhatLuasRunLeaves) {
    TemporaryFolder folder;
    const std::optional<LevelRecords> written = readWrittenLevel(GetParam(), {});
    ASSERT_TRUE(written.has_value()) << GetParam();
    EXPECT_EQ(describe(*written), throughLua(folder, GetParam()));
    EXPECT_EQ(describe(readLevel(folder.write("level.lua", GetParam()))), describe(*written));
}

constexpr const char* emptyTables =
    "levelStatics = {\n}\nlevelThings = {\n}\nlevelStaticLinks = {\n}\n";

// The record brings its own braces, so a case can also add a trailing separator or a second
// record. The other two tables stay empty.
std::string withStatic(const std::string& record) {
    return "levelStatics = {\n" + record + "\n}\nlevelThings = {}\nlevelStaticLinks = {}\n";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WrittenLevelReaderText,
    testing::Values(
        emptyTables,
        // Other spacing, separators and order of the tables.
        "levelStaticLinks={{e1name='a',e2name='b',tag1name='end',tag2name='start',"
        "flips1={1,-1,1},flips2={-1,1,1};};{e1name='b',e2name='c',tag1name='x',tag2name='y',"
        "flips1={1,1,1},flips2={1,1,1}}}\n\v\f levelThings = { } levelStatics={}",
        withStatic("{ name='a', clazz='b', pos={1.,5e3,-0}, flipCull=1, rot={007,1E-2,-1e+2,"
                   "9223372036854775807,9223372036854775808,-9223372036854775808,3.4e38,1e-45,"
                   "-0.0} },"),
        withStatic("{ name='inf', clazz='', pos={1/0,-1/0,1/-0}, flipCull=0/0, "
                   "rot={0/0,-0/0,1 / 2,-1/-4,0,0,0,0,0} }"),
        withStatic("{ name='it\\'s \\\\ \\n\\r\\t\\0\\001\\255\\0659', clazz='\xc3\xa9', "
                   "pos={0,0,0}, flipCull=-1.5, rot={1,0,0,0,1,0,0,0,1}, }"),
        withStatic("{ name='a', clazz='b', pos={0,0,0}, flipCull=0.99999999, "
                   "rot={1,0,0,0,1,0,0,0,1} },{ name='c', clazz='d', pos={0,0,0}, flipCull=-1, "
                   "rot={1,0,0,0,1,0,0,0,1} }")),
    [](const testing::TestParamInfo<std::string>& param) {
        // The texts hold characters that a test name may not, so the cases are named by their
        // index.
        return "text" + std::to_string(param.index);
    });

TEST(WrittenLevelReader, ReadsWhatTheWriterWritesAndTheExamples) {
    TemporaryFolder folder;
    const std::string path = folder.base() + "saved.lua";
    LevelWriter writer;
    writer.open(path);
    writer.beginStatics();
    // Gathers values that are easily lost on the way: a negative zero, an infinity, a NaN, a
    // subnormal, a number that needs rounding and one near the end of the float range.
    LevelMatrix odd = levelIdentity;
    odd[0] = -0.0f;
    odd[1] = std::numeric_limits<float>::infinity();
    odd[2] = std::numeric_limits<float>::quiet_NaN();
    odd[4] = 1e-45f;
    odd[12] = 123456.789f;
    odd[13] = -3.4e38f;
    writer.writeStatic(std::string("q'uo\\te\n\r\t\x01\x7f\xff", 12), "c", odd, true);
    writer.writeStatic("", "", levelIdentity, false);
    writer.endTable();
    writer.beginThings();
    writer.writeThing("t", "cone", "", odd);
    writer.endTable();
    writer.beginLinks();
    writer.writeLink("a", "b", "end", "start", {1, -1, 1}, {-1, -1, 1});
    writer.endTable();
    writer.close();

    // The saved file comes first, then two example levels from the source tree, so the accepted
    // form is held both to the writer and to real files.
    for (const std::string& file : {path, std::string(TAMBLO_SOURCE_DIR) + "/examples/medium.lua",
                                    std::string(TAMBLO_SOURCE_DIR) + "/examples/small.lua"}) {
        const std::string text = readFile(file);
        const std::optional<LevelRecords> written = readWrittenLevel(text, {});
        ASSERT_TRUE(written.has_value()) << file;
        // Two empty results would agree as well, so this makes sure that there was something to
        // compare.
        EXPECT_FALSE(written->statics.empty()) << file;
        EXPECT_EQ(describe(*written), throughLua(folder, text)) << file;
    }
}

// Texts outside the written form, left to Lua's run.
class WrittenLevelReaderOther : public testing::TestWithParam<std::string> {};

TEST_P(WrittenLevelReaderOther, GivesNothing) {
    // Several of these texts are valid Lua that readLevel can still run, such as double-quoted
    // names or 2^2. An empty result therefore means that the text is not in the written form, not
    // that the level is bad.
    EXPECT_FALSE(readWrittenLevel(GetParam(), {}).has_value()) << GetParam();
}

// Varies the position alone in an otherwise acceptable record, so a refusal comes from the
// position.
std::string withPos(const std::string& pos) {
    return withStatic("{ name='a', clazz='b', pos={" + pos +
                      "}, flipCull=0, rot={1,0,0,0,1,0,0,0,1} }");
}

// The form is strict about the order and presence of fields and about the number of values in a
// list. A comma after the last position value is refused, although one after the last field of a
// record is accepted. The escape \256 is beyond a byte, and 1e999 is beyond a double.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrittenLevelReaderOther,
    testing::Values(
        "", "levelStatics = {}\nlevelThings = {}\n",
        std::string(emptyTables) + "levelThings = {}\n", std::string(emptyTables) + "other = 1\n",
        std::string(emptyTables) + "-- a comment\n", std::string(emptyTables) + "x",
        "levelStatics == {}\nlevelThings = {}\nlevelStaticLinks = {}\n",
        "levelStatics = {}\nlevelThings = {}\nlevelStaticLinks = {",
        withStatic("{ name=\"a\", clazz='b', pos={0,0,0}, flipCull=0, rot={1,0,0,0,1,0,0,0,1} }"),
        withStatic("{ clazz='b', name='a', pos={0,0,0}, flipCull=0, rot={1,0,0,0,1,0,0,0,1} }"),
        withStatic("{ name='a', clazz='b', pos={0,0,0}, rot={1,0,0,0,1,0,0,0,1} }"),
        withStatic("{ name='a', clazz='b', pos={0,0,0}, flipCull=0, rot={1,0,0,0,1,0,0,0,1}, "
                   "extra=1 }"),
        withStatic("{ name='a', clazz='b', pos={0,0,0}, flipCull=0, rot={1,0,0,0,1,0,0,0,1} } "
                   "{ name='c', clazz='b', pos={0,0,0}, flipCull=0, rot={1,0,0,0,1,0,0,0,1} }"),
        withStatic("{ names='a', clazz='b', pos={0,0,0}, flipCull=0, rot={1,0,0,0,1,0,0,0,1} }"),
        withStatic("{ name='a\\x41', clazz='b', pos={0,0,0}, flipCull=0, "
                   "rot={1,0,0,0,1,0,0,0,1} }"),
        withStatic("{ name='a\nb', clazz='b', pos={0,0,0}, flipCull=0, rot={1,0,0,0,1,0,0,0,1} }"),
        withStatic("{ name='a\\256', clazz='b', pos={0,0,0}, flipCull=0, "
                   "rot={1,0,0,0,1,0,0,0,1} }"),
        withStatic("{ name='a', clazz=b, pos={0,0,0}, flipCull=0, rot={1,0,0,0,1,0,0,0,1} }"),
        withPos("0,0"), withPos("0,0,0,0"), withPos("0x10,0,0"), withPos("1/0/0,0,0"),
        withPos("2^2,0,0"), withPos("1+1,0,0"), withPos("- 1,0,0"), withPos("--1,0,0"),
        withPos("1e,0,0"), withPos("1e999,0,0"), withPos("1..2,0,0"), withPos("3x,0,0"),
        withPos("'1',0,0"), withPos("1//2,0,0"), withPos("0,0,0,")),
    [](const testing::TestParamInfo<std::string>& param) {
        return "text" + std::to_string(param.index);
    });

// A text cut short anywhere, held with nothing after it: the reader gives nothing and reads
// no byte past its end (which the address sanitizer would report).
TEST(WrittenLevelReader, TextCutShortGivesNothingAndIsReadNoFurther) {
    const std::string whole = withStatic(
        "{ name='a', clazz='b', pos={12,-3.5,1e-2}, flipCull=0, rot={1,0,0,0,1,0,0,0,100} }");
    // Shows that the full text is accepted, so the refusals below come from the cut and not from
    // the record.
    ASSERT_TRUE(readWrittenLevel(whole, {}).has_value());
    // Without its last line end the text is still whole.
    for (std::size_t length = 0; length + 1 < whole.size(); ++length) {
        // A block of exactly the cut length, without the terminating NUL a std::string would add
        // and which could hide a read past the end.
        const auto cut = std::make_unique<char[]>(length);
        std::memcpy(cut.get(), whole.data(), length);
        EXPECT_FALSE(readWrittenLevel(std::string_view(cut.get(), length), {}).has_value())
            << whole.substr(0, length);
    }
}

TEST(WrittenLevelReader, StopRequestGivesNothing) {
    std::string text = "levelStatics = {\n";
    // Many records, so that the stop is noticed even if the reader looks at the token just now and
    // then.
    for (int i = 0; i < 3000; ++i)
        text += "{ name='s', clazz='c', pos={0,0,0}, flipCull=0, rot={1,0,0,0,1,0,0,0,1} },\n";
    text += "}\nlevelThings = {}\nlevelStaticLinks = {}\n";
    // The same text is accepted without a stop, which leaves the token as the cause of the empty
    // result below.
    ASSERT_TRUE(readWrittenLevel(text, {}).has_value());
    std::stop_source stop;
    stop.request_stop();
    // A stopped read looks the same as text outside the form, so a caller has to ask the token to
    // tell them apart.
    EXPECT_FALSE(readWrittenLevel(text, stop.get_token()).has_value());
}

} // namespace
} // namespace trelis
