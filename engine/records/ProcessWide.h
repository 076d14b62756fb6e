#pragma once

#include <memory>
#include <utility>

namespace trelis {

// Base of an engine object reached through one process-wide pointer.
// `instance()` makes the object on first use; `create()` makes it with
// arguments (replacing any earlier one); `destroy()` deletes it, so a later
// `instance()` starts from a fresh object. `pointer()` never creates.
// The records (FrameClock, DisplayInfo, ContextRegistry) are made on first
// use; the resource bundles by the engine host, TextureBundle::create(dir).
template <class T> class ProcessWide {
public:
    static T& instance() {
        if (!slot()) {
            slot() = std::make_unique<T>();
        }
        return *slot();
    }

    template <class... Args> static T& create(Args&&... args) {
        slot() = std::make_unique<T>(std::forward<Args>(args)...);
        return *slot();
    }

    static T* pointer() noexcept { return slot().get(); }

    static void destroy() noexcept { slot().reset(); }

protected:
    ProcessWide() = default;
    ~ProcessWide() = default;

private:
    static std::unique_ptr<T>& slot() noexcept {
        static std::unique_ptr<T> object;
        return object;
    }
};

} // namespace trelis
