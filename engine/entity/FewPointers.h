#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

namespace trelis {

// A short list of pointers, not owned, that is usually empty or of one: the first is held in
// place and only further ones take memory of their own, so a list of none or one costs two
// pointers. Duplicates are kept, in the order added.
template <class T> class FewPointers {
public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T* const*;
        using reference = T* const&;

        Iterator() = default;
        Iterator(const FewPointers* list, std::size_t index) : list_(list), index_(index) {}
        reference operator*() const {
            return index_ == 0 ? list_->first_ : (*list_->rest_)[index_ - 1];
        }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++index_;
            return before;
        }
        bool operator==(const Iterator& other) const { return index_ == other.index_; }

    private:
        const FewPointers* list_ = nullptr;
        std::size_t index_ = 0;
    };

    void add(T* pointer) {
        if (!first_) {
            first_ = pointer;
            return;
        }
        if (!rest_) {
            rest_ = std::make_unique<std::vector<T*>>();
        }
        rest_->push_back(pointer);
    }

    // Every occurrence.
    void remove(T* pointer) {
        if (rest_) {
            std::erase(*rest_, pointer);
        }
        if (first_ == pointer) {
            first_ = nullptr;
            if (rest_ && !rest_->empty()) {
                first_ = rest_->front();
                rest_->erase(rest_->begin());
            }
        }
        if (rest_ && rest_->empty()) {
            rest_.reset();
        }
    }

    bool empty() const noexcept { return !first_; }
    std::size_t size() const noexcept { return first_ ? 1 + (rest_ ? rest_->size() : 0) : 0; }

    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, size()}; }

private:
    T* first_ = nullptr;
    std::unique_ptr<std::vector<T*>> rest_;
};

} // namespace trelis
