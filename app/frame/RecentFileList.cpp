/*
 * Keeps a short list of paths in memory and mirrors it to the settings. The constructor loads the
 * stored slots, and add() and remove() change the list and then rewrite every slot through
 * store().
 */
#include "app/frame/RecentFileList.h"

#include "app/frame/EditorSettings.h"

#include <QFileInfo>

namespace tamblo {

namespace {

constexpr const char* kGroup = "Recent File List";

QString key(int index) {
    return QString("File%1").arg(index + 1);
}

} // namespace

RecentFileList::RecentFileList() {
    EditorSettings settings;
    settings.beginGroup(kGroup);
    for (int index = 0; index < kSize; ++index) {
        const QString path = settings.value(key(index)).toString();
        // Empty and repeated slots are skipped and the rest close up: slots holding a, nothing, a,
        // b load as a, b.
        if (!path.isEmpty() && !files_.contains(path))
            files_ << path;
    }
}

void RecentFileList::add(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    files_.removeAll(absolute);
    files_.prepend(absolute);
    while (files_.size() > kSize)
        files_.removeLast();
    store();
}

// The path is compared as given, so pass it in the absolute form files() holds.
void RecentFileList::remove(const QString& path) {
    files_.removeAll(path);
    store();
}

void RecentFileList::store() const {
    EditorSettings settings;
    settings.beginGroup(kGroup);
    for (int index = 0; index < kSize; ++index) {
        // Slots past the end are cleared, or a removed path would return at the next load.
        if (index < files_.size())
            settings.setValue(key(index), files_[index]);
        else
            settings.remove(key(index));
    }
}

} // namespace tamblo
