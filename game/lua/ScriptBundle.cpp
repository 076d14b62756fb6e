/*
 * Builds each context from the bundle's directory and stored limits alone; the requested name
 * plays no part.
 */
#include "game/lua/ScriptBundle.h"

namespace trelis {

ScriptBundle::ScriptBundle(std::string directory, ScriptLimits limits)
    : ResourceBundle(std::move(directory)), limits_(limits) {}

std::unique_ptr<ScriptContext> ScriptBundle::loadResource(const std::string&) {
    return std::make_unique<ScriptContext>(directory(), limits_);
}

} // namespace trelis
