#pragma once

namespace trelis {

// The second interface of a placed entity: kill takes it out of the scene (deactivate) and
// marks it dead, so its container drops it at the container's next update.
class Killer {
public:
    virtual void kill() = 0;

protected:
    Killer() = default;
    Killer(const Killer&) = default;
    Killer& operator=(const Killer&) = default;
    ~Killer() = default;
};

} // namespace trelis
