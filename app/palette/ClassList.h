#pragma once

#include <QListWidget>

namespace tamblo {

// The palette's list of classes: each item's text is the class name and its kind is stored
// under kKindRole; dragging an item carries the class (ClassPalette::mimeDataOf).
class ClassList final : public QListWidget {
public:
    static constexpr int kKindRole = Qt::UserRole + 1;

    explicit ClassList(QWidget* parent = nullptr);

protected:
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;
};

} // namespace tamblo
