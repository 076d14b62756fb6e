#pragma once

#include <functional>
#include <string>

namespace trelis {
class EBaseError;
}

namespace tamblo {

// Shows the engine errors that reach the editor's boundary in a message box.
// A failed user action (start-up, open, save, an edit) is shown every time it
// fails. A frame's error is shown once and not again while every following
// frame fails the same way; once a frame succeeds, or fails differently, the
// next failure is shown again.
class EngineErrorReporter {
public:
    // Shows (text, caption); the editor gives the Qt message box.
    using Show = std::function<void(const std::string& text, const std::string& caption)>;

    explicit EngineErrorReporter(Show show) : show_(std::move(show)) {}

    // A failed user action: "<message>\n<location>" under the caption "Tamblo".
    void report(const trelis::EBaseError& error);
    // A failed user action by the text of its exception.
    void report(const std::string& message);
    // A frame failed.
    void reportFrame(const trelis::EBaseError& error);
    // A frame succeeded: a failure of the next frame is shown again.
    void frameSucceeded() { lastFrameError_.clear(); }

    static std::string text(const trelis::EBaseError& error);

private:
    Show show_;
    // The text of the error of the last frame, empty after a frame that succeeded.
    std::string lastFrameError_;
};

} // namespace tamblo
