// Level files in the form the editor writes, read straight from their text against Lua's run of
// the same text: whatever the direct reader takes must give the records the run gives, string
// for string and number for number, bit for bit.
#include "fuzz/support/FuzzInputFolder.h"
#include "fuzz/support/FuzzScriptLimits.h"
#include "game/level/LevelReader.h"
#include "game/level/WrittenLevelReader.h"
#include "game/lua/EScriptError.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

template <typename Values> bool sameBits(const Values& a, const Values& b) {
    return std::memcmp(a.data(), b.data(), sizeof a) == 0;
}

bool same(const trelis::StaticRecord& a, const trelis::StaticRecord& b) {
    return a.name == b.name && a.clazz == b.clazz && sameBits(a.matrix, b.matrix) &&
           a.flipCull == b.flipCull;
}
bool same(const trelis::ThingRecord& a, const trelis::ThingRecord& b) {
    return a.name == b.name && a.clazz == b.clazz && a.staticName == b.staticName &&
           sameBits(a.matrix, b.matrix);
}
bool same(const trelis::LinkRecord& a, const trelis::LinkRecord& b) {
    return a.e1name == b.e1name && a.e2name == b.e2name && a.tag1name == b.tag1name &&
           a.tag2name == b.tag2name && sameBits(a.flips1, b.flips1) && sameBits(a.flips2, b.flips2);
}

template <typename Record>
bool sameTable(const std::vector<Record>& a, const std::vector<Record>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!same(a[i], b[i]))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzzsupport::FuzzInputFolder folder;
    static const trelis::ScriptLimits limits = fuzzsupport::fuzzScriptLimits();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<trelis::LevelRecords> read = trelis::readWrittenLevel(text, {});
    if (!read)
        return 0;
    // A comment first takes the file out of the written form, so Lua runs it.
    std::string commented = "--\n";
    commented.append(text);
    const std::string path = folder.write(
        "level.lua", reinterpret_cast<const std::uint8_t*>(commented.data()), commented.size());
    trelis::LevelRecords ran;
    try {
        ran = trelis::readLevel(path, limits);
    } catch (const trelis::EScriptError&) {
        std::abort();
    }
    if (!sameTable(read->statics, ran.statics) || !sameTable(read->things, ran.things) ||
        !sameTable(read->links, ran.links))
        std::abort();
    return 0;
}
