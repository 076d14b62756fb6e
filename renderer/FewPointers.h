#pragma once

#include <algorithm>
#include <vector>

namespace trelis {

// A short list of pointers, not owned, that is usually of one: the first is held in place and
// only further ones take memory of their own. Duplicates are kept.
template <class T> class FewPointers {
public:
    void add(T* pointer) {
        if (!first_) {
            first_ = pointer;
        } else {
            rest_.push_back(pointer);
        }
    }

    // Every occurrence.
    void remove(T* pointer) {
        std::erase(rest_, pointer);
        if (first_ == pointer) {
            first_ = nullptr;
            if (!rest_.empty()) {
                first_ = rest_.front();
                rest_.erase(rest_.begin());
            }
        }
    }

    template <class Visit> void forEach(Visit visit) const {
        if (first_) {
            visit(first_);
        }
        for (T* pointer : rest_) {
            visit(pointer);
        }
    }

private:
    T* first_ = nullptr;
    std::vector<T*> rest_;
};

} // namespace trelis
