/*
 * Turns engine errors into text for the show callback and holds back a frame error equal to the
 * last one.
 */
#include "app/doc/EngineErrorReporter.h"

#include "engine/console/EBaseError.h"

namespace tamblo {

std::string EngineErrorReporter::text(const trelis::EBaseError& error) {
    return std::string(error.what()) + "\n" + error.locationText() + ", line " +
           std::to_string(error.line());
}

void EngineErrorReporter::report(const trelis::EBaseError& error) {
    report(text(error));
}

void EngineErrorReporter::report(const std::string& message) {
    if (show_)
        show_(message, "Tamblo");
}

void EngineErrorReporter::reportFrame(const trelis::EBaseError& error) {
    std::string message = text(error);
    // The text includes location and line, so the same message raised elsewhere is shown again.
    if (message == lastFrameError_)
        return;
    lastFrameError_ = message;
    report(lastFrameError_);
}

} // namespace tamblo
