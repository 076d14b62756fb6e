/*
 * Builds a list of static and thing classes with a filter and pictures, and converts a dragged
 * class to MIME text and back. setClasses() fills the rows, reapplies the filter and asks the
 * thumbnail cache for pictures. The cache answers through callbacks that look the row up again by
 * kind and name, so an answer for a class no longer listed changes no row. The snap distance is
 * kept in the settings, not in the widget, so it can be read without a palette.
 */
#include "app/palette/ClassPalette.h"

#include "app/frame/EditorSettings.h"
#include "app/palette/ClassList.h"
#include "app/palette/ThumbnailCache.h"
#include "engine/console/ConsoleChannel.h"
#include "engine/console/StandardChannels.h"

#include <QFormLayout>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QPixmap>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cstring>

namespace tamblo {

namespace {

// mimeDataOf() writes these prefixes and draggedClass() reads them, so both sides must agree: a
// static class Wall travels as "static:Wall".
constexpr const char* kStaticPrefix = "static:";
constexpr const char* kThingPrefix = "thing:";
constexpr const char* kSnapKey = "palette/snapPixels";
constexpr int kDefaultSnapPixels = 8;
constexpr int kIconPixels = 48;

// The class a drag's text names after the prefix, or nothing.
std::optional<std::string> nameAfter(const QString& text, const char* prefix) {
    // mid() past the end gives an empty string, so cutting before the prefix is tested does no
    // harm. "thing:Door" gives Door, while "thing:" alone gives nothing.
    const QString name = text.mid(int(std::strlen(prefix)));
    if (!text.startsWith(prefix) || name.isEmpty())
        return std::nullopt;
    return name.toStdString();
}

} // namespace

ClassPalette::ClassPalette(QWidget* parent)
    : QWidget(parent), filter_(new QLineEdit(this)), list_(new ClassList(this)),
      snap_(new QSpinBox(this)), thumbnails_(new ThumbnailCache(this)) {
    list_->setIconSize({kIconPixels, kIconPixels});
    filter_->setPlaceholderText("Filter classes");
    filter_->setClearButtonEnabled(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(filter_);
    layout->addWidget(list_);
    auto* options = new QFormLayout;
    snap_->setRange(1, 64);
    snap_->setSuffix(" px");
    // Set before valueChanged is connected below, so showing the stored value doesn't write it
    // back.
    snap_->setValue(static_cast<int>(snapPixels()));
    snap_->setToolTip("How near a dragged static's joint must come to a free joint to snap");
    options->addRow("Snap within", snap_);
    layout->addLayout(options);
    connect(filter_, &QLineEdit::textChanged, this, [this] { applyFilter(); });
    connect(snap_, &QSpinBox::valueChanged, this, [](int pixels) { setSnapPixels(pixels); });
    thumbnails_->onReady = [this](Kind kind, const std::string& name, const QImage& picture) {
        showThumbnail(kind, name, picture);
    };
    thumbnails_->onFailed = [this](Kind kind, const std::string& name, const std::string& why) {
        showNoThumbnail(kind, name, why);
    };
}

void ClassPalette::setClasses(const std::vector<std::string>& statics,
                              const std::vector<std::string>& things) {
    // Deletes the old items along with their icons, which is why the pictures are requested again
    // at the end.
    list_->clear();
    const auto add = [this](Kind kind, const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            // Passing the list to the constructor appends the item and makes the list its owner.
            auto* item = new QListWidgetItem(QString::fromStdString(name), list_);
            item->setData(ClassList::kKindRole, static_cast<int>(kind));
            item->setToolTip(QString("%1 %2")
                                 .arg(kind == Kind::staticClass ? "Static" : "Thing")
                                 .arg(QString::fromStdString(name)));
        }
    };
    add(Kind::staticClass, statics);
    add(Kind::thingClass, things);
    // New rows start visible, so a filter text already typed must be applied to them.
    applyFilter();
    refreshThumbnails();
}

// Asks for the hidden rows too, so a change of filter needs no new request.
void ClassPalette::refreshThumbnails() {
    std::vector<ThumbnailCache::Class> classes;
    for (int row = 0; row < list_->count(); ++row) {
        const QListWidgetItem& item = *list_->item(row);
        classes.push_back({static_cast<Kind>(item.data(ClassList::kKindRole).toInt()),
                           item.text().toStdString()});
    }
    thumbnails_->request(classes);
}

// Compares the kind as well as the name, because a static and a thing may share a name. Returns
// null when no row matches.
QListWidgetItem* ClassPalette::itemOf(Kind kind, const std::string& name) const {
    const QString text = QString::fromStdString(name);
    for (int row = 0; row < list_->count(); ++row) {
        QListWidgetItem* item = list_->item(row);
        if (item->text() == text && item->data(ClassList::kKindRole).toInt() == int(kind))
            return item;
    }
    return nullptr;
}

void ClassPalette::showThumbnail(Kind kind, const std::string& name, const QImage& picture) {
    if (QListWidgetItem* item = itemOf(kind, name))
        item->setIcon(QIcon(QPixmap::fromImage(picture)));
}

void ClassPalette::showNoThumbnail(Kind kind, const std::string& name, const std::string& why) {
    const char* word = kind == Kind::staticClass ? "static" : "thing";
    // Written before the row is looked up, so the failure is logged even if the class has left the
    // list.
    trelis::errorChannel().write(std::string("palette: no picture of ") + word + " class '" + name +
                                 "': " + why);
    if (QListWidgetItem* item = itemOf(kind, name)) {
        item->setIcon(QIcon(":/icons/image-missing.svg"));
        item->setToolTip(item->toolTip() + "\nNo picture: " + QString::fromStdString(why));
    }
}

// Rows are hidden, not removed, so they keep their pictures when the filter changes. Case is
// ignored and outer spaces are trimmed: " wa " finds Wall, and a filter of spaces shows every row.
void ClassPalette::applyFilter() {
    const QString text = filter_->text().trimmed();
    for (int row = 0; row < list_->count(); ++row) {
        QListWidgetItem* item = list_->item(row);
        item->setHidden(!text.isEmpty() && !item->text().contains(text, Qt::CaseInsensitive));
    }
}

// Gives nothing for data of another format, an unknown prefix or an empty name, so a drop target
// can use the result as its test. A text can start with only one of the prefixes, so their order
// doesn't matter.
std::optional<ClassPalette::Dragged> ClassPalette::draggedClass(const QMimeData& data) {
    if (!data.hasFormat(kMimeType))
        return std::nullopt;
    const QString text = QString::fromUtf8(data.data(kMimeType));
    if (std::optional<std::string> name = nameAfter(text, kStaticPrefix))
        return Dragged{Kind::staticClass, std::move(*name)};
    if (std::optional<std::string> name = nameAfter(text, kThingPrefix))
        return Dragged{Kind::thingClass, std::move(*name)};
    return std::nullopt;
}

float ClassPalette::snapPixels() {
    // A stored value that is not a number reads as 0 and, like zero or a negative number, falls
    // back to the default of 8.
    const int pixels = EditorSettings().value(kSnapKey, kDefaultSnapPixels).toInt();
    return static_cast<float>(pixels > 0 ? pixels : kDefaultSnapPixels);
}

void ClassPalette::setSnapPixels(int pixels) {
    EditorSettings().setValue(kSnapKey, pixels);
}

// The caller owns the returned object; in a drag from the list, ClassList::mimeData() hands it on
// to Qt.
QMimeData* ClassPalette::mimeDataOf(Kind kind, const std::string& name) {
    auto* data = new QMimeData;
    data->setData(kMimeType, (QString(kind == Kind::staticClass ? kStaticPrefix : kThingPrefix) +
                              QString::fromStdString(name))
                                 .toUtf8());
    return data;
}

} // namespace tamblo
