#pragma once

#include "game/lua/LuaRef.h"
#include "game/lua/ScriptLimits.h"

#include <memory>
#include <stop_token>
#include <string>

struct lua_State;

namespace trelis {

// One Lua state for data files and a base directory. Files run into one
// context share its globals. The state has no standard library, so a file can
// only compute and assign; files are loaded as text only (precompiled chunks
// are refused) and each run is bounded by the context's limits: instructions,
// memory and CPU time (the last through the process's ScriptWatchdog).
//
// Stopping a run from elsewhere: pass run() the token of a std::stop_source
// and call request_stop() on the source from any thread (a Cancel button, a
// deadline). The run stops at its next instruction, or at the next block of
// input while the file is still being parsed, and throws EScriptError with
// the cause "stopped on request"; a request made before the run starts stops
// it before it executes anything.
class ScriptContext {
public:
    explicit ScriptContext(std::string baseDirectory, ScriptLimits limits = {});
    ~ScriptContext();
    ScriptContext(const ScriptContext&) = delete;
    ScriptContext& operator=(const ScriptContext&) = delete;

    // Runs baseDirectory + relativePath. Throws EScriptError naming the file
    // and the cause when it cannot be opened, does not parse, fails while
    // running, exceeds a limit or is stopped through `stop`; globals keep what
    // the file assigned so far.
    void run(const std::string& relativePath, std::stop_token stop = {});

    // The global's value, on the stack until the returned reference is destroyed.
    LuaRef global(const std::string& name);

    const std::string& baseDirectory() const { return baseDirectory_; }
    const ScriptLimits& limits() const { return limits_; }
    // The path of the file run last (named in errors of reads); empty before any run.
    const std::string& currentFile() const { return currentFile_; }
    // Bytes the Lua state holds now.
    std::size_t memoryInUse() const;

    lua_State* state() const { return state_; }
    // Makes room for count more values on the stack (Lua itself would abort the
    // process on overflow); throws EScriptError when there is none.
    void reserveSlot(int count = 1) const;

    struct Budget;

private:
    std::string baseDirectory_;
    ScriptLimits limits_;
    std::string currentFile_;
    std::unique_ptr<Budget> budget_;
    lua_State* state_ = nullptr;
};

} // namespace trelis
