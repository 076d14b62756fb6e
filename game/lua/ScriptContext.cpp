#include "game/lua/ScriptContext.h"

#include "game/lua/EScriptError.h"

#include <lua.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

namespace trelis {

// What the allocator and the count hook share; reached from the state as the
// allocator's user data.
struct ScriptContext::Budget {
    Budget(std::size_t memory, std::uint64_t instructionCount)
        : memoryLimit(memory), instructionBudget(instructionCount) {}
    std::size_t bytesInUse = 0;
    std::size_t memoryLimit;
    bool limitsActive = false;
    bool memoryRefused = false;
    std::uint64_t instructions = 0;
    std::uint64_t instructionBudget;
    bool instructionsExceeded = false;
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
        newSize - held > budget.memoryLimit - std::min(budget.memoryLimit, budget.bytesInUse)) {
        budget.memoryRefused = true;
        return nullptr;
    }
    void* const resized = std::realloc(block, newSize);
    if (resized != nullptr)
        budget.bytesInUse = budget.bytesInUse - held + newSize;
    return resized;
}

void countInstructions(lua_State* state, lua_Debug* /*event*/) {
    void* userData = nullptr;
    lua_getallocf(state, &userData);
    auto& budget = *static_cast<ScriptContext::Budget*>(userData);
    budget.instructions += hookInterval;
    if (budget.instructions > budget.instructionBudget) {
        budget.instructionsExceeded = true;
        lua_pushliteral(state, "instruction budget exceeded");
        lua_error(state);
    }
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

struct ChunkSource {
    std::FILE* file;
    char buffer[64 * 1024];
    bool failed = false;
};

const char* readChunk(lua_State* /*state*/, void* data, std::size_t* size) {
    auto& source = *static_cast<ChunkSource*>(data);
    *size = std::fread(source.buffer, 1, sizeof source.buffer, source.file);
    if (*size == 0 && std::ferror(source.file) != 0)
        source.failed = true;
    return *size > 0 ? source.buffer : nullptr;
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

} // namespace

ScriptContext::ScriptContext(std::string baseDirectory, ScriptLimits limits)
    : baseDirectory_(std::move(baseDirectory)), limits_(limits),
      budget_(std::make_unique<Budget>(limits_.memoryLimit, limits_.instructionBudget)) {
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

void ScriptContext::reserveSlot() const {
    if (lua_checkstack(state_, 1) == 0)
        throw EScriptError(currentFile_, "data nested too deeply to read");
}

void ScriptContext::run(const std::string& relativePath) {
    const std::string path = baseDirectory_ + relativePath;
    currentFile_ = path;
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        throw EScriptError(path, std::string("cannot open file: ") + std::strerror(errno));
    const auto source = std::make_unique<ChunkSource>();
    source->file = file.get();

    const int top = lua_gettop(state_);
    budget_->limitsActive = true;
    budget_->memoryRefused = false;
    budget_->instructions = 0;
    budget_->instructionsExceeded = false;
    lua_sethook(state_, countInstructions, LUA_MASKCOUNT, hookInterval);
    int status = lua_load(state_, readChunk, source.get(), "=", "t");
    if (status == LUA_OK && !source->failed)
        status = lua_pcall(state_, 0, 0, 0);
    lua_sethook(state_, nullptr, 0, 0);
    budget_->limitsActive = false;

    if (status == LUA_OK && !source->failed)
        return;
    std::string cause;
    if (source->failed)
        cause = "read error";
    else if (budget_->instructionsExceeded)
        cause = "stopped after exceeding the instruction budget of " +
                std::to_string(limits_.instructionBudget);
    else if (status == LUA_ERRMEM && budget_->memoryRefused)
        cause = "stopped after exceeding the memory limit of " +
                std::to_string(limits_.memoryLimit) + " bytes";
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
