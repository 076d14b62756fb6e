#pragma once

#include <iterator>
#include <list>
#include <unordered_map>

namespace trelis {

// A list of pointers, not owned, in which removing an element takes every occurrence
// of it and keeps the others in their order. Every node is indexed by the element in
// it, so a removal costs the element's own occurrences, not the length of the list.
template <class T> class StableRemovalList {
public:
    using Items = std::list<T*>;

    StableRemovalList() = default;
    // A copy's index would point into the original's nodes; moving keeps them valid.
    StableRemovalList(const StableRemovalList&) = delete;
    StableRemovalList& operator=(const StableRemovalList&) = delete;
    StableRemovalList(StableRemovalList&&) noexcept = default;
    StableRemovalList& operator=(StableRemovalList&&) noexcept = default;

    void append(T* element) {
        items_.push_back(element);
        try {
            places_.emplace(element, std::prev(items_.end()));
        } catch (...) {
            items_.pop_back();
            throw;
        }
    }

    void remove(T* element) {
        const auto [begin, end] = places_.equal_range(element);
        for (auto entry = begin; entry != end; ++entry) {
            items_.erase(entry->second);
        }
        places_.erase(begin, end);
    }

    const Items& items() const noexcept { return items_; }

private:
    Items items_;
    std::unordered_multimap<T*, typename Items::iterator> places_;
};

} // namespace trelis
