#pragma once

#include <cstddef>
#include <vector>

namespace trelis {

// An ordered list of pointers that are not owned. `remove` takes out every
// occurrence by moving the last element into its place, so the order of the
// others may change.
template <class T> class PointerList {
public:
    void add(T* item) { items_.push_back(item); }

    void remove(const T* item) {
        std::size_t i = 0;
        while (i < items_.size()) {
            if (items_[i] == item) {
                items_[i] = items_.back();
                items_.pop_back();
            } else {
                ++i;
            }
        }
    }

    void clear() noexcept { items_.clear(); }

    const std::vector<T*>& items() const noexcept { return items_; }

private:
    std::vector<T*> items_;
};

} // namespace trelis
