#include "app/doc/StateFolder.h"

#include <QDir>
#include <QtGlobal>

namespace tamblo {

QString stateFolder() {
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative value is invalid and ignored.
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + "/.local/state";
    return QDir::cleanPath(base + "/tamblo");
}

} // namespace tamblo
