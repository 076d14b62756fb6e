#pragma once

#include <QIcon>
#include <QString>

namespace tamblo {

// The icon name of a command: the freedesktop name where the icon naming
// convention has one ("document-open"), else a "tamblo-" name; empty for a
// command without an icon.
QString commandIconName(int command);

// The command's icon, drawn for the editor and kept in its resources
// (":/icons/NAME.svg"); a null icon for a command without one.
QIcon commandIcon(int command);

} // namespace tamblo
