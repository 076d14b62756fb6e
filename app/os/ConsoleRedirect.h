#pragma once

namespace trelis {
class ConsoleRenderer;
}

namespace tamblo {

// While it lives, every console channel that writes to one renderer, or to
// none, and every channel made later writes to another instead; at its end
// they go back to the first.
class ConsoleRedirect {
public:
    // Neither renderer is owned; the replacement must outlive the redirect.
    ConsoleRedirect(trelis::ConsoleRenderer* from, trelis::ConsoleRenderer* to);
    ~ConsoleRedirect();
    // Takes over the channels that were given the first renderer since.
    void reapply() { replace(from_, to_); }
    ConsoleRedirect(const ConsoleRedirect&) = delete;
    ConsoleRedirect& operator=(const ConsoleRedirect&) = delete;

private:
    static void replace(trelis::ConsoleRenderer* from, trelis::ConsoleRenderer* to);

    trelis::ConsoleRenderer* from_;
    trelis::ConsoleRenderer* to_;
};

} // namespace tamblo
