#pragma once

#include <utility>

namespace gpu::recording {

// A hold of the device (or of a state block) on a recording object: keeps it alive
// without counting as a reference (see TrackedObject). Copies hold it again.
template <class T> class Binding {
public:
    Binding() = default;
    explicit Binding(T* object) : object_(object) { hold(); }
    Binding(const Binding& other) : object_(other.object_) { hold(); }
    Binding(Binding&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    Binding& operator=(const Binding& other) {
        reset(other.object_);
        return *this;
    }
    Binding& operator=(Binding&& other) noexcept {
        if (this != &other) {
            T* old = std::exchange(object_, std::exchange(other.object_, nullptr));
            if (old) {
                old->unbind();
            }
        }
        return *this;
    }
    ~Binding() { reset(); }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }
    bool operator==(const Binding& other) const { return object_ == other.object_; }

    // Holds another object (or none); the old one may be destroyed by this.
    void reset(T* object = nullptr) {
        T* old = std::exchange(object_, object);
        hold();
        if (old) {
            old->unbind();
        }
    }

private:
    void hold() {
        if (object_) {
            object_->bind();
        }
    }

    T* object_ = nullptr;
};

} // namespace gpu::recording
