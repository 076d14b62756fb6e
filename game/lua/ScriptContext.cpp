#include "game/lua/ScriptContext.h"

#include "game/lua/EScriptError.h"
#include "game/lua/LiteralChunk.h"
#include "game/lua/ScriptWatchdog.h"

#include <lua.hpp>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

namespace trelis {

namespace {

// Why a run was stopped; written once per run, by whichever thread stops it first.
enum class StopCause { none, instructions, cpuTime, request };

} // namespace

// What the allocator and the hook share; reached from the state as the
// allocator's user data.
struct ScriptContext::Budget {
    explicit Budget(std::uint64_t instructionCount) : instructionBudget(instructionCount) {}
    std::size_t bytesInUse = 0;
    // What the state may hold while limits are active.
    std::size_t memoryCeiling = 0;
    bool limitsActive = false;
    bool memoryRefused = false;
    std::uint64_t instructions = 0;
    std::uint64_t instructionBudget;
    std::atomic<StopCause> stop = StopCause::none;
};

namespace {

constexpr int hookInterval = 1000;

void* allocate(void* userData, void* block, std::size_t oldSize, std::size_t newSize) {
    auto& budget = *static_cast<ScriptContext::Budget*>(userData);
    // For a new block Lua passes a type tag as the old size.
    const std::size_t held = block != nullptr ? oldSize : 0;
    if (newSize == 0) {
        std::free(block);
        budget.bytesInUse -= held;
        return nullptr;
    }
    if (budget.limitsActive && newSize > held &&
        newSize - held > budget.memoryCeiling - std::min(budget.memoryCeiling, budget.bytesInUse)) {
        budget.memoryRefused = true;
        return nullptr;
    }
    void* const resized = std::realloc(block, newSize);
    if (resized != nullptr)
        budget.bytesInUse = budget.bytesInUse - held + newSize;
    return resized;
}

ScriptContext::Budget& budgetOf(lua_State* state) {
    void* userData = nullptr;
    lua_getallocf(state, &userData);
    return *static_cast<ScriptContext::Budget*>(userData);
}

// Runs every hookInterval instructions, and at the next instruction once a
// stop is forced.
void checkBudget(lua_State* state, lua_Debug* /*event*/) {
    auto& budget = budgetOf(state);
    if (budget.stop.load() == StopCause::none) {
        budget.instructions += hookInterval;
        if (budget.instructions <= budget.instructionBudget)
            return;
        auto none = StopCause::none;
        budget.stop.compare_exchange_strong(none, StopCause::instructions);
    }
    lua_pushliteral(state, "stopped");
    lua_error(state);
}

// Records the cause and makes the hook run at the next instruction. May run on
// any thread: lua_sethook is safe to call while the state runs elsewhere.
void forceStop(lua_State* state, ScriptContext::Budget& budget, StopCause cause) {
    auto none = StopCause::none;
    if (budget.stop.compare_exchange_strong(none, cause))
        lua_sethook(state, checkBudget, LUA_MASKCOUNT, 1);
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

enum class FileRead { whole, failed, tooLong };

// Reads the whole file into text, in blocks of at most 1 MB, until its end or a stop; a file
// longer than most bytes (one that grows, or a device without end) is not read further.
FileRead readWhole(std::FILE* file, std::uintmax_t fileSize, std::size_t most,
                   const std::atomic<StopCause>& stop, std::string& text) {
    constexpr std::size_t blockSize = std::size_t{1} << 20;
    // Room for one byte more than may be read, so that the end of a file of that size is read
    // without growing the text, and a longer file is seen to be longer.
    const std::size_t room = most < SIZE_MAX / 2 ? most + 1 : SIZE_MAX / 2;
    text.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(fileSize + 1, room)));
    std::size_t length = 0;
    for (;;) {
        if (stop.load() != StopCause::none)
            return FileRead::whole;
        if (length == text.size()) {
            if (length == room)
                return FileRead::tooLong;
            text.resize(std::min(text.size() * 2, room));
        }
        const std::size_t read =
            std::fread(text.data() + length, 1, std::min(blockSize, text.size() - length), file);
        length += read;
        if (read == 0) {
            text.resize(length);
            return std::ferror(file) == 0 ? FileRead::whole : FileRead::failed;
        }
    }
}

// The input Lua compiles: the file's text in blocks of at most 64 KB.
struct ChunkSource {
    std::string_view text;
    const std::atomic<StopCause>* stop;
    std::size_t offset = 0;
};

// Ends the input early once the run is stopped: the parser runs no hook.
const char* readChunk(lua_State* /*state*/, void* data, std::size_t* size) {
    auto& source = *static_cast<ChunkSource*>(data);
    if (source.stop->load() != StopCause::none) {
        *size = 0;
        return nullptr;
    }
    *size = std::min<std::size_t>(64 * 1024, source.text.size() - source.offset);
    const char* const block = source.text.data() + source.offset;
    source.offset += *size;
    return *size > 0 ? block : nullptr;
}

// Lua places positions in this chunk as ":<line>: "; write them as "line <n>: ".
std::string withLineWord(std::string message) {
    std::size_t digits = 1;
    while (digits < message.size() && message[digits] >= '0' && message[digits] <= '9')
        ++digits;
    if (message.size() > 2 && message[0] == ':' && digits > 1 && digits < message.size() &&
        message[digits] == ':')
        return "line " + message.substr(1, digits - 1) + ":" + message.substr(digits + 1);
    return message;
}

// "1.5 s": a time with one decimal.
std::string seconds(std::chrono::nanoseconds time) {
    const auto tenths = std::chrono::duration_cast<std::chrono::milliseconds>(time).count() / 100;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " s";
}

// A watch on the calling thread's CPU time for the length of a scope.
class WatchdogWatch {
public:
    WatchdogWatch(std::chrono::nanoseconds allowance, std::stop_source expired)
        : key_(ScriptWatchdog::instance().watch(allowance, std::move(expired))) {}
    ~WatchdogWatch() { ScriptWatchdog::instance().unwatch(key_); }
    WatchdogWatch(const WatchdogWatch&) = delete;
    WatchdogWatch& operator=(const WatchdogWatch&) = delete;

private:
    std::uint64_t key_;
};

} // namespace

ScriptContext::ScriptContext(std::string baseDirectory, ScriptLimits limits)
    : baseDirectory_(std::move(baseDirectory)), limits_(limits),
      budget_(std::make_unique<Budget>(limits_.instructionBudget)) {
    state_ = lua_newstate(allocate, budget_.get());
    if (state_ == nullptr)
        throw std::bad_alloc();
}

ScriptContext::~ScriptContext() {
    lua_close(state_);
}

std::size_t ScriptContext::memoryInUse() const {
    return budget_->bytesInUse;
}

void ScriptContext::reserveSlot(int count) const {
    if (lua_checkstack(state_, count) == 0)
        throw EScriptError(currentFile_, "data nested too deeply to read");
}

void ScriptContext::run(const std::string& relativePath, std::stop_token stop) {
    const std::string path = baseDirectory_ + relativePath;
    currentFile_ = path;
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    struct stat status {};
    if (!file || ::fstat(::fileno(file.get()), &status) != 0)
        throw EScriptError(path, std::string("cannot open file: ") + std::strerror(errno));
    // The text buffer is the only one: reads go straight into it.
    std::setvbuf(file.get(), nullptr, _IONBF, 0);
    const auto fileSize = static_cast<std::uintmax_t>(std::max<off_t>(status.st_size, 0));
    const std::size_t memoryLimit = limits_.memoryFor(fileSize);
    const auto cpuTimeLimit = limits_.cpuTimeFor(fileSize);

    auto& budget = *budget_;
    std::string text;
    FileRead fileRead = FileRead::whole;

    const int top = lua_gettop(state_);
    budget.memoryCeiling = budget.bytesInUse + std::min(memoryLimit, SIZE_MAX - budget.bytesInUse);
    budget.limitsActive = true;
    budget.memoryRefused = false;
    budget.instructions = 0;
    budget.stop = StopCause::none;
    lua_sethook(state_, checkBudget, LUA_MASKCOUNT, hookInterval);
    int result = LUA_OK;
    {
        // Stops come from the watchdog's thread or the caller's; the callbacks
        // end (waiting for one in progress) before the hook is removed below.
        std::stop_source cpuTimeUsed;
        const WatchdogWatch watch(cpuTimeLimit, cpuTimeUsed);
        const std::stop_callback onCpuTime(
            cpuTimeUsed.get_token(), [this] { forceStop(state_, *budget_, StopCause::cpuTime); });
        const std::stop_callback onRequest(
            std::move(stop), [this] { forceStop(state_, *budget_, StopCause::request); });
        // The text of a run takes no more than the memory the run may use.
        fileRead = readWhole(file.get(), fileSize, memoryLimit, budget.stop, text);
        const bool readFailed = fileRead != FileRead::whole;
        const LiteralChunk::Outcome literal =
            readFailed ? LiteralChunk::Outcome::notLiteral
                       : LiteralChunk::run(state_, text, [&budget] {
                             return budget.stop.load() != StopCause::none;
                         });
        if (literal == LiteralChunk::Outcome::outOfMemory)
            result = LUA_ERRMEM;
        else if (literal == LiteralChunk::Outcome::notLiteral && !readFailed) {
            ChunkSource source{text, &budget.stop};
            result = lua_load(state_, readChunk, &source, "=", "t");
            if (result == LUA_OK && budget.stop.load() == StopCause::none)
                result = lua_pcall(state_, 0, 0, 0);
        }
    }
    lua_sethook(state_, nullptr, 0, 0);
    budget.limitsActive = false;

    const StopCause stopped = budget.stop.load();
    if (result == LUA_OK && fileRead == FileRead::whole && stopped == StopCause::none)
        return;
    std::string cause;
    if (stopped == StopCause::request)
        cause = "stopped on request";
    else if (stopped == StopCause::cpuTime)
        cause = "stopped after exceeding the CPU time limit of " + seconds(cpuTimeLimit);
    else if (stopped == StopCause::instructions)
        cause = "stopped after exceeding the instruction budget of " +
                std::to_string(limits_.instructionBudget);
    else if (fileRead == FileRead::failed)
        cause = "read error";
    else if (fileRead == FileRead::tooLong || (result == LUA_ERRMEM && budget.memoryRefused))
        cause =
            "stopped after exceeding the memory limit of " + std::to_string(memoryLimit) + " bytes";
    else if (const char* message = lua_tostring(state_, -1))
        cause = withLineWord(message);
    else
        cause = "error without a message";
    lua_settop(state_, top);
    throw EScriptError(path, cause);
}

LuaRef ScriptContext::global(const std::string& name) {
    reserveSlot();
    lua_getglobal(state_, name.c_str());
    return LuaRef(*this, name);
}

} // namespace trelis
