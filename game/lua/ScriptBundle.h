#pragma once

#include "engine/records/ProcessWide.h"
#include "game/lua/ScriptContext.h"
#include "resource/ResourceBundle.h"

#include <memory>
#include <string>

namespace trelis {

// One Lua script context per name, each with the bundle's directory as its
// base directory and the bundle's limits on every run. The name is only a key: the context runs no
// file; its users run their files into it, and its globals live until the bundle goes.
class ScriptBundle : public ResourceBundle<ScriptContext>, public ProcessWide<ScriptBundle> {
public:
    explicit ScriptBundle(std::string directory, ScriptLimits limits = {});

protected:
    std::unique_ptr<ScriptContext> loadResource(const std::string& name) override;

private:
    ScriptLimits limits_;
};

} // namespace trelis
