#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace tamblo {

// Watches every file and folder of the game data folder. Changes (files written, replaced,
// added or removed) are gathered until none has come for a moment, then told once, well
// within a second, with the changed paths relative to the data folder.
class DataWatcher final : public QObject {
public:
    static constexpr int kSettleMilliseconds = 250;

    explicit DataWatcher(const QString& dataFolder, QObject* parent = nullptr);

    const QString& folder() const { return folder_; }
    // Whether a path (relative to the data folder) is a definition file ("script/...").
    static bool isDefinition(const QString& relativePath);

    std::function<void(const QStringList& changed)> onChanged;

private:
    void watchAll();
    void noteChange(const QString& path);
    void settled();

    QString folder_;
    QFileSystemWatcher watcher_;
    QTimer settle_;
    QStringList pending_;
};

} // namespace tamblo
