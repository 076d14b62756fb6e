#include "engine/records/ContextRegistry.h"

namespace trelis {

void ContextRegistry::set(std::string_view key, void* object) {
    if (contexts_.find(key) == contexts_.end()) {
        contexts_.emplace(std::string(key), object);
    }
}

void* ContextRegistry::get(std::string_view key) const {
    const auto found = contexts_.find(key);
    return found == contexts_.end() ? nullptr : found->second;
}

} // namespace trelis
