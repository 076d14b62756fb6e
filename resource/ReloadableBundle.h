#pragma once

namespace trelis {

// A bundle whose resources can be read from disk again on request.
class ReloadableBundle {
public:
    virtual ~ReloadableBundle() = default;
    virtual void reload() = 0;
};

} // namespace trelis
