#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace trelis {

// The places of pointers in a list, by pointer, several per pointer: one flat table probed
// linearly, so that a lookup reads one run of neighbouring entries and an entry takes no memory
// of its own (a node per entry would cost an allocation and a cache miss each). Keys are never
// null, which marks a free entry.
template <class T> class PlaceIndex {
public:
    void insert(T* key, std::size_t place) {
        if ((size_ + 1) * 4 > table_.size() * 3) {
            grow();
        }
        put({key, place});
        ++size_;
    }
    // Calls visit(place) for every place of the key, in no particular order; visit may change
    // the place it is given.
    template <class Visit> void forEach(const T* key, Visit visit) { visitAll(*this, key, visit); }
    template <class Visit> void forEach(const T* key, Visit visit) const {
        visitAll(*this, key, visit);
    }
    // Drops that one place of the key, if it is there.
    void erase(const T* key, std::size_t place) {
        if (table_.empty()) {
            return;
        }
        for (std::size_t i = home(key); table_[i].key; i = next(i)) {
            if (table_[i].key == key && table_[i].place == place) {
                free(i);
                --size_;
                return;
            }
        }
    }
    std::size_t size() const noexcept { return size_; }

private:
    struct Entry {
        T* key = nullptr;
        std::size_t place = 0;
    };

    template <class Index, class Visit>
    static void visitAll(Index& index, const T* key, Visit& visit) {
        if (index.table_.empty()) {
            return;
        }
        for (std::size_t i = index.home(key); index.table_[i].key; i = index.next(i)) {
            if (index.table_[i].key == key) {
                visit(index.table_[i].place);
            }
        }
    }
    std::size_t home(const T* key) const {
        // Fibonacci hashing: the pointer's bits spread over the table's top bits.
        const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> shift_);
    }
    std::size_t next(std::size_t i) const { return (i + 1) & (table_.size() - 1); }

    void put(const Entry& entry) {
        std::size_t i = home(entry.key);
        while (table_[i].key) {
            i = next(i);
        }
        table_[i] = entry;
    }
    // Empties entry i and moves back each later entry of its run that may stand there, so
    // that every entry stays reachable from its home without a gap in between.
    void free(std::size_t i) {
        const std::size_t mask = table_.size() - 1;
        table_[i] = Entry{};
        for (std::size_t j = next(i); table_[j].key; j = next(j)) {
            const std::size_t from = home(table_[j].key);
            if (((j - from) & mask) >= ((j - i) & mask)) {
                table_[i] = table_[j];
                table_[j] = Entry{};
                i = j;
            }
        }
    }
    void grow() {
        std::vector<Entry> old(table_.size() < 8 ? 8 : table_.size() * 2);
        old.swap(table_);
        shift_ = 64;
        for (std::size_t n = table_.size(); n > 1; n /= 2) {
            --shift_;
        }
        for (const Entry& entry : old) {
            if (entry.key) {
                put(entry);
            }
        }
    }

    std::vector<Entry> table_;
    std::size_t size_ = 0;
    // 64 - log2 of the table's size.
    unsigned shift_ = 64;
};

} // namespace trelis
