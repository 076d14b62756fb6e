/*
 * Gathers file system signals into one list of changed paths and passes it on when they pause.
 * Both watcher signals go through noteChange, which restarts a one-shot timer; when it runs out,
 * settled renews the watch and calls onChanged.
 */
#include "app/frame/DataWatcher.h"

#include <QDir>
#include <QDirIterator>

namespace tamblo {

DataWatcher::DataWatcher(const QString& dataFolder, QObject* parent)
    : QObject(parent), folder_(QDir(dataFolder).canonicalPath()) {
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMilliseconds);
    connect(&settle_, &QTimer::timeout, this, [this] { settled(); });
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this,
            [this](const QString& path) { noteChange(path); });
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this,
            [this](const QString& path) { noteChange(path); });
    watchAll();
}

bool DataWatcher::isDefinition(const QString& relativePath) {
    return relativePath == "script" || relativePath.startsWith("script/");
}

void DataWatcher::watchAll() {
    // canonicalPath is empty for a folder that does not exist; then nothing is watched.
    if (folder_.isEmpty())
        return;
    QStringList paths{folder_};
    QDirIterator entries(folder_, QDir::AllEntries | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext())
        paths << entries.next();
    // Files replaced by renaming drop out of the watch; adding them again is harmless.
    const QStringList watched = watcher_.files() + watcher_.directories();
    QStringList missing;
    for (const QString& path : paths)
        if (!watched.contains(path))
            missing << path;
    if (!missing.isEmpty())
        watcher_.addPaths(missing);
}

void DataWatcher::noteChange(const QString& path) {
    const QString relative = QDir(folder_).relativeFilePath(path);
    if (!pending_.contains(relative))
        pending_ << relative;
    // Starting a running timer restarts it: changes at 0, 100 and 200 ms are told once, at about
    // 450 ms.
    settle_.start();
}

void DataWatcher::settled() {
    watchAll();
    const QStringList changed = pending_;
    // Emptied before the call, so a change noted while onChanged runs starts a new batch.
    pending_.clear();
    if (onChanged && !changed.isEmpty())
        onChanged(changed);
}

} // namespace tamblo
