#include "game/lua/ScriptBundle.h"

namespace trelis {

ScriptBundle::ScriptBundle(std::string directory) : ResourceBundle(std::move(directory)) {}

std::unique_ptr<ScriptContext> ScriptBundle::loadResource(const std::string&) {
    return std::make_unique<ScriptContext>(directory());
}

} // namespace trelis
