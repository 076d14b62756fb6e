#pragma once

#include <QString>
#include <QStringList>

namespace tamblo {

// The recent-file list: four entries, newest first, kept in the settings
// ("Local AppWizard-Generated Applications"/"tamblo", group
// "Recent File List", keys "File1" to "File4").
class RecentFileList {
public:
    static constexpr int kSize = 4;

    RecentFileList();
    const QStringList& files() const { return files_; }
    // Puts the path first (once) and stores the list.
    void add(const QString& path);
    // Takes a path that no longer opens out of the list.
    void remove(const QString& path);

private:
    void store() const;

    QStringList files_;
};

} // namespace tamblo
