#include "game/level/LevelReader.h"

#include "game/level/WrittenLevelReader.h"

#include "game/lua/LuaArrayIterator.h"
#include "game/lua/ScriptContext.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace trelis {

namespace {

// Identity, then row 3 from "pos" and the upper-left 3x3 from "rot".
LevelMatrix readPlacement(const LuaRef& record) {
    LevelMatrix matrix = levelIdentity;
    const auto position = readVector(record, "pos");
    matrix[12] = position[0];
    matrix[13] = position[1];
    matrix[14] = position[2];
    readRotation(record, "rot", matrix);
    return matrix;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The whole text of the file, or nothing when it cannot be read (the run then tells why).
std::optional<std::string> fileText(const std::string& path) {
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    struct stat status {};
    // Only a regular file has a size to read up to (a device or a pipe may never end); a file
    // that grows while it is read is left to the run too.
    if (!file || ::fstat(::fileno(file.get()), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    const auto size = static_cast<std::size_t>(status.st_size);
    std::string text(size + 1, '\0');
    std::size_t length = 0;
    while (length < text.size()) {
        const std::size_t read =
            std::fread(text.data() + length, 1, text.size() - length, file.get());
        if (read == 0)
            break;
        length += read;
    }
    if (std::ferror(file.get()) != 0 || length > size)
        return std::nullopt;
    text.resize(length);
    return text;
}

template <typename Record, typename ReadRecord>
std::vector<Record> readTable(ScriptContext& script, const char* name, ReadRecord readRecord) {
    std::vector<Record> records;
    const LuaRef table = script.global(name);
    LuaArrayIterator it(table);
    while (it.hasNext())
        records.push_back(readRecord(it.next()));
    return records;
}

} // namespace

LevelRecords readLevel(const std::string& path, const ScriptLimits& limits, std::stop_token stop) {
    // A file as the editor writes it is read straight from its text; any other runs. Reading
    // the text takes time and memory in proportion to it, well inside what the limits allow
    // the run of the same file.
    if (const std::optional<std::string> text = fileText(path)) {
        if (std::optional<LevelRecords> written = readWrittenLevel(*text, stop))
            return std::move(*written);
    }
    LevelRecords records;
    ScriptContext script("", limits);
    script.run(path, std::move(stop));
    records.statics = readTable<StaticRecord>(script, "levelStatics", [](const LuaRef& e) {
        return StaticRecord{readString(e, "name"), readString(e, "clazz"), readPlacement(e),
                            levelFlipCull(readNumber(e, "flipCull"))};
    });
    records.links = readTable<LinkRecord>(script, "levelStaticLinks", [](const LuaRef& e) {
        return LinkRecord{readString(e, "e1name"),   readString(e, "e2name"),
                          readString(e, "tag1name"), readString(e, "tag2name"),
                          readVector(e, "flips1"),   readVector(e, "flips2")};
    });
    records.things = readTable<ThingRecord>(script, "levelThings", [](const LuaRef& e) {
        return ThingRecord{readString(e, "name"), readString(e, "clazz"), readString(e, "static"),
                           readPlacement(e)};
    });
    return records;
}

} // namespace trelis
