/*
 * Adds joint points to a static class, keyed by their names.
 */
#include "game/defs/StaticClass.h"

#include <utility>

namespace trelis {

bool StaticClass::addTag(ClassTag tag) {
    // Copied so that the key can be moved in while the stored tag keeps its own name.
    std::string name = tag.name;
    return tags_.try_emplace(std::move(name), std::move(tag)).second;
}

} // namespace trelis
