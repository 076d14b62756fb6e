/*
 * Keeps untyped pointers by name, each with the type it was registered under; the first
 * registration of a name wins.
 */
#include "engine/records/ContextRegistry.h"

namespace trelis {

void ContextRegistry::put(std::string_view name, void* object, std::type_index type) {
    if (contexts_.find(name) == contexts_.end()) {
        contexts_.emplace(std::string(name), Entry{object, type});
    }
}

void* ContextRegistry::find(std::string_view name, std::type_index type) const {
    const auto found = contexts_.find(name);
    // The type check is what makes the caller's static_cast valid.
    return found == contexts_.end() || found->second.type != type ? nullptr : found->second.object;
}

} // namespace trelis
