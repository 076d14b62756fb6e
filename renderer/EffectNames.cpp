#include "renderer/EffectNames.h"

#include <mutex>
#include <unordered_set>
#include <utility>

namespace trelis {

const std::string& EffectNames::intern(std::string name) {
    static std::mutex guard;
    // Nodes never move, so the references handed out stay valid.
    static std::unordered_set<std::string> names;
    const std::lock_guard<std::mutex> lock(guard);
    return *names.insert(std::move(name)).first;
}

} // namespace trelis
