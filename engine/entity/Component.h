#pragma once

namespace trelis {

// Something an entity owns and drives: a collision geom, a render component, a render list.
// Entities call enable and disable, which run activate and deactivate only on a change of
// state, and update once per entity update while the entity is active.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    virtual void update() = 0;

    // If not active: set active, then activate.
    void enable();
    // If active: deactivate, then clear active.
    void disable();

    bool isActive() const { return active_; }

protected:
    virtual void activate() = 0;
    virtual void deactivate() = 0;

private:
    bool active_ = false;
};

} // namespace trelis
