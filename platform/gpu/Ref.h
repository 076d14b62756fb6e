#pragma once

#include <cstdint>
#include <utility>

namespace gpu {

// Owns one reference to a device-layer object and releases it when it goes away.
//
//   gpu::Ref<gpu::Texture> texture;
//   device->CreateTexture(256, 256, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, texture.put());
//   device->SetTexture(0, texture.get());
template <class T> class Ref {
public:
    Ref() = default;
    ~Ref() { reset(); }

    // Takes over a reference the caller already owns (as a Create or Get call gives).
    static Ref adopt(T* object) {
        Ref ref;
        ref.object_ = object;
        return ref;
    }
    // Adds a reference of its own.
    static Ref share(T* object) {
        if (object)
            object->AddRef();
        return adopt(object);
    }

    Ref(const Ref& other) : object_(other.object_) {
        if (object_)
            object_->AddRef();
    }
    Ref(Ref&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    Ref& operator=(Ref other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }

    // Releases the held reference and gives the slot for a Create or Get call to fill.
    T** put() {
        reset();
        return &object_;
    }
    // Releases the held reference; the count that remained, or 0 when nothing was held.
    std::uint32_t reset() {
        T* object = std::exchange(object_, nullptr);
        return object ? object->Release() : 0;
    }
    // Gives up the reference without releasing it.
    [[nodiscard]] T* detach() { return std::exchange(object_, nullptr); }

private:
    T* object_ = nullptr;
};

} // namespace gpu
