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
    if (!shown_.insert(message).second)
        return;
    if (show_)
        show_(message, "Tamblo");
}

} // namespace tamblo
