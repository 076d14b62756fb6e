#pragma once

#include <functional>
#include <set>
#include <string>

namespace trelis {
class EBaseError;
}

namespace tamblo {

// Shows the engine errors that reach the editor's boundary (start-up, a frame,
// an edit) in a message box, each distinct error once: an error raised again
// by every following frame does not bring the box back.
class EngineErrorReporter {
public:
    // Shows (text, caption); the editor gives the Qt message box.
    using Show = std::function<void(const std::string& text, const std::string& caption)>;

    explicit EngineErrorReporter(Show show) : show_(std::move(show)) {}

    // "<message>\n<location>" under the caption "Tamblo".
    void report(const trelis::EBaseError& error);
    // Any other exception, by its text.
    void report(const std::string& message);

    static std::string text(const trelis::EBaseError& error);

private:
    Show show_;
    std::set<std::string> shown_;
};

} // namespace tamblo
