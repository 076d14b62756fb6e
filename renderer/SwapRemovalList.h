#pragma once

#include "renderer/PlaceIndex.h"

#include <cstddef>
#include <vector>

namespace trelis {

// A list of pointers, not owned, in which removing an element takes every occurrence
// of it, lowest place first, each time moving the last element into the freed place
// (so the order of the others may change). Every place is indexed by the element in
// it, so a removal costs the element's own occurrences, not the length of the list.
template <class T> class SwapRemovalList {
public:
    // The element must not be null.
    void append(T* element) {
        items_.push_back(element);
        try {
            places_.insert(element, items_.size() - 1);
        } catch (...) {
            items_.pop_back();
            throw;
        }
    }
    void remove(T* element) {
        for (std::size_t freed = lowestPlace(element); freed != none;
             freed = lowestPlace(element)) {
            places_.erase(element, freed);
            const std::size_t last = items_.size() - 1;
            if (freed != last) {
                T* const moved = items_[last];
                places_.forEach(moved, [last, freed](std::size_t& place) {
                    if (place == last) {
                        place = freed;
                    }
                });
                items_[freed] = moved;
            }
            items_.pop_back();
        }
    }
    const std::vector<T*>& items() const noexcept { return items_; }
    // Appends every place holding the element to places, in no particular order.
    void placesOf(const T* element, std::vector<std::size_t>& places) const {
        places_.forEach(element, [&places](std::size_t place) { places.push_back(place); });
    }

private:
    static constexpr std::size_t none = static_cast<std::size_t>(-1);

    std::size_t lowestPlace(const T* element) const {
        std::size_t lowest = none;
        places_.forEach(element, [&lowest](std::size_t place) {
            if (place < lowest) {
                lowest = place;
            }
        });
        return lowest;
    }

    std::vector<T*> items_;
    PlaceIndex<T> places_;
};

} // namespace trelis
