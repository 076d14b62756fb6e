#pragma once

#include <QWidget>

#include <optional>
#include <string>
#include <vector>

class QImage;
class QLineEdit;
class QListWidgetItem;
class QMimeData;
class QSpinBox;

namespace tamblo {

class ClassList;
class ThumbnailCache;

// The class palette: every static and thing class of the definitions, with a filter box,
// dragged from here into the viewport to place one. A drag carries the class as
// "application/x-tamblo-class" data, "static:NAME" or "thing:NAME". Each class shows its
// name, and its thumbnail once the cache has it (drawn in the background when not cached);
// a class whose picture cannot be drawn shows a placeholder, says why in its tooltip and on
// the console's "error" channel.
class ClassPalette final : public QWidget {
public:
    static constexpr const char* kMimeType = "application/x-tamblo-class";
    enum class Kind { staticClass, thingClass };
    struct Dragged {
        Kind kind;
        std::string name;
    };

    explicit ClassPalette(QWidget* parent = nullptr);

    // The lists anew, statics then things, each in name order.
    void setClasses(const std::vector<std::string>& statics,
                    const std::vector<std::string>& things);

    // The thumbnails asked for again, after data files changed: those whose files changed
    // are drawn anew, the others come from the cache.
    void refreshThumbnails();

    // The class a drag carries, or nothing for data of another kind.
    static std::optional<Dragged> draggedClass(const QMimeData& data);
    static QMimeData* mimeDataOf(Kind kind, const std::string& name);

    // How near (viewport pixels) a dragged static's tag must come to an open tag to snap onto
    // it: a setting, 8 unless changed in the palette.
    static float snapPixels();
    static void setSnapPixels(int pixels);

    QLineEdit* filterBox() const { return filter_; }
    QSpinBox* snapBox() const { return snap_; }
    ClassList* list() const { return list_; }
    ThumbnailCache& thumbnails() const { return *thumbnails_; }

private:
    void applyFilter();
    QListWidgetItem* itemOf(Kind kind, const std::string& name) const;
    void showThumbnail(Kind kind, const std::string& name, const QImage& picture);
    void showNoThumbnail(Kind kind, const std::string& name, const std::string& why);

    QLineEdit* filter_;
    ClassList* list_;
    QSpinBox* snap_;
    ThumbnailCache* thumbnails_;
};

} // namespace tamblo
