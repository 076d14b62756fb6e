#pragma once

#include <QSettings>

namespace tamblo {

// The editor's settings: "Local AppWizard-Generated Applications"/"tamblo" in
// the user's XDG config folder (the recent files, the window layout, the last
// used folder, the palette's options).
class EditorSettings final : public QSettings {
public:
    EditorSettings() : QSettings("Local AppWizard-Generated Applications", "tamblo") {}
};

} // namespace tamblo
