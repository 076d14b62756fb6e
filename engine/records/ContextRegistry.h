#pragma once

#include "engine/records/ContextKeys.h"
#include "engine/records/ProcessWide.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace trelis {

// Finds the engine's contexts by a short key (names compared exactly). An object is
// found only through a key of its own type. The objects are not owned: whoever
// registers them destroys them.
class ContextRegistry : public ProcessWide<ContextRegistry> {
public:
    // Inserts the object only when the key's name is absent; an existing entry stays.
    template <class T> void set(ContextKey<T> key, std::type_identity_t<T>* object) {
        put(key.name, object, typeid(T*));
    }

    // The object registered under the key, or none (also when it was registered with
    // another type).
    template <class T> T* get(ContextKey<T> key) const {
        return static_cast<T*>(find(key.name, typeid(T*)));
    }

    // get on the registry when there is one (without making it), else none.
    template <class T> static T* registered(ContextKey<T> key) {
        const ContextRegistry* registry = pointer();
        return registry ? registry->get(key) : nullptr;
    }

private:
    struct Entry {
        void* object;
        std::type_index type;
    };

    void put(std::string_view name, void* object, std::type_index type);
    void* find(std::string_view name, std::type_index type) const;

    std::map<std::string, Entry, std::less<>> contexts_;
};

} // namespace trelis
