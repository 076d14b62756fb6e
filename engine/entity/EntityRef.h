#pragma once

#include "engine/entity/Entity.h"

#include <utility>

namespace trelis {

// Holds one reference to an entity (or to an object of a class derived from Entity) for as
// long as it lives: addRef on taking the pointer, release on letting it go.
template <class T> class EntityRef {
public:
    EntityRef() = default;
    explicit EntityRef(T* entity) : entity_(entity) { acquire(); }
    EntityRef(const EntityRef& other) : entity_(other.entity_) { acquire(); }
    EntityRef(EntityRef&& other) noexcept : entity_(std::exchange(other.entity_, nullptr)) {}
    ~EntityRef() { drop(); }

    EntityRef& operator=(EntityRef other) noexcept {
        std::swap(entity_, other.entity_);
        return *this;
    }

    T* get() const { return entity_; }
    T* operator->() const { return entity_; }
    T& operator*() const { return *entity_; }
    explicit operator bool() const { return entity_ != nullptr; }

    void reset() { *this = EntityRef(); }

private:
    void acquire() {
        if (entity_) {
            entity_->addRef();
        }
    }
    void drop() {
        if (entity_) {
            entity_->release();
        }
    }

    T* entity_ = nullptr;
};

// Makes an entity of class T (derived from Entity) held by the returned reference: the way
// entities are made, so that none starts with a count of 0 and no holder.
template <class T, class... Args> EntityRef<T> makeEntity(Args&&... args) {
    return EntityRef<T>(new T(std::forward<Args>(args)...));
}

} // namespace trelis
