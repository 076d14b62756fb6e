/*
 * Sets up a list whose rows can be dragged out but not dropped on, and packs the dragged row's
 * kind and name as the palette's own MIME type.
 */
#include "app/palette/ClassList.h"

#include "app/palette/ClassPalette.h"

namespace tamblo {

ClassList::ClassList(QWidget* parent) : QListWidget(parent) {
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
}

QStringList ClassList::mimeTypes() const {
    return {ClassPalette::kMimeType};
}

QMimeData* ClassList::mimeData(const QList<QListWidgetItem*>& items) const {
    // With no data Qt starts no drag.
    if (items.isEmpty())
        return nullptr;
    // Single selection means there is at most one item to carry.
    const QListWidgetItem& item = *items.first();
    return ClassPalette::mimeDataOf(static_cast<ClassPalette::Kind>(item.data(kKindRole).toInt()),
                                    item.text().toStdString());
}

} // namespace tamblo
