#pragma once

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace trelis {

// A list of pointers, not owned, in which removing an element takes every occurrence
// of it, lowest place first, each time moving the last element into the freed place
// (so the order of the others may change). Every place is indexed by the element in
// it, so a removal costs the element's own occurrences, not the length of the list.
template <class T> class SwapRemovalList {
public:
    void append(T* element) {
        items_.push_back(element);
        try {
            places_.emplace(element, items_.size() - 1);
        } catch (...) {
            items_.pop_back();
            throw;
        }
    }

    void remove(T* element) {
        for (auto lowest = lowestPlace(element); lowest != places_.end();
             lowest = lowestPlace(element)) {
            const std::size_t freed = lowest->second;
            places_.erase(lowest);
            const std::size_t last = items_.size() - 1;
            if (freed != last) {
                T* const moved = items_[last];
                placeOf(moved, last)->second = freed;
                items_[freed] = moved;
            }
            items_.pop_back();
        }
    }

    const std::vector<T*>& items() const noexcept { return items_; }

    // Appends every place holding the element to places, in no particular order.
    void placesOf(T* element, std::vector<std::size_t>& places) const {
        const auto [begin, end] = places_.equal_range(element);
        for (auto entry = begin; entry != end; ++entry) {
            places.push_back(entry->second);
        }
    }

private:
    using Places = std::unordered_multimap<T*, std::size_t>;

    typename Places::iterator lowestPlace(T* element) {
        const auto [begin, end] = places_.equal_range(element);
        if (begin == end) {
            return places_.end();
        }
        return std::min_element(begin, end,
                                [](const auto& a, const auto& b) { return a.second < b.second; });
    }

    // The index entry of the element at that place (which holds it).
    typename Places::iterator placeOf(T* element, std::size_t place) {
        const auto [begin, end] = places_.equal_range(element);
        return std::find_if(begin, end,
                            [place](const auto& entry) { return entry.second == place; });
    }

    std::vector<T*> items_;
    Places places_;
};

} // namespace trelis
