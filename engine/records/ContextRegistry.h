#pragma once

#include "engine/records/ContextKeys.h"
#include "engine/records/ProcessWide.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace trelis {

// Finds the engine's contexts by a short key (compared exactly). The objects
// are not owned: whoever registers them destroys them.
class ContextRegistry : public ProcessWide<ContextRegistry> {
public:
    // Inserts the pair only when the key is absent; an existing entry stays.
    void set(std::string_view key, void* object);

    // The object registered under the key, or none.
    void* get(std::string_view key) const;

private:
    std::map<std::string, void*, std::less<>> contexts_;
};

} // namespace trelis
