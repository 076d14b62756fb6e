#pragma once

#include "app/palette/ClassPalette.h"
#include "app/view/ViewportForm.h"
#include "app/view/ViewportMouse.h"

#include <QEvent>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QPushButton;

namespace trelis {
class StaticDrag;
}

namespace tamblo {

class CTambloDoc;
class EditorPort;
class ViewportWindow;

// The only view: a form with the editing controls on the left and the 3D
// viewport on the right. It makes the engine on the viewport at its first
// update, fills the class lists, turns commands into controller calls, keeps
// the status texts current and asks for a frame whenever something changed.
class CTambloView final : public QWidget, private ViewportForm {
public:
    explicit CTambloView(CTambloDoc& document, QWidget* parent = nullptr);
    ~CTambloView() override;

    // The first update: after start, New and Open.
    void onInitialUpdate();
    // Ends the level and the engine (the frame is closing); the mouse drives nothing after.
    void shutdownEngine();
    // Renders one frame now when the engine host is ready; else nothing.
    void redraw();
    // Turns nothing and moves the camera sideways and along its view until the static or
    // thing of that name is straight ahead at the zoom distance, then draws.
    void focusRecord(const std::string& name);
    // The game data read again (with the definitions, the level rebuilt: CTambloDoc::
    // reloadData), the class lists and the mouse following; what failed, or empty.
    std::string reloadData(bool definitions);
    // Runs a command when its rule enables it, then asks for a frame and brings the
    // status texts and command states up to date.
    void runCommand(int command);
    // What lies under the pointer now becomes the hovered objects (before a command).
    void pickUnderPointer();
    bool commandEnabled(int command) const;
    bool commandChecked(int command) const;
    void refreshStatus() override;
    // How long the last frame took to draw, in seconds (0 before any).
    double lastFrameSeconds() const { return lastFrameSeconds_; }

    // Told after every change the command states may follow.
    std::function<void()> onCommandStateChange;
    // A local file was dropped on the viewport (the first one, when several were).
    std::function<void(const QString& path)> onFileDropped;
    // Told with the class names (statics, things; name order) whenever the lists are filled.
    std::function<void(const std::vector<std::string>&, const std::vector<std::string>&)>
        onClassesFilled;

    ViewportWindow& viewportWindow() { return *viewportWindow_; }
    QWidget* viewportControl() const { return viewportControl_; }
    ViewportMouse& mouse() { return mouse_; }
    QComboBox* staticClassList() const { return staticClasses_; }
    QComboBox* thingClassList() const { return thingClasses_; }
    QPushButton* addStaticBox() const { return addStatic_; }
    QPushButton* addThingBox() const { return addThing_; }
    QLabel* modeLabel() const { return modeLabel_; }
    QLabel* linkSelectionText() const { return linkSelection_; }
    QLabel* instructionsText() const { return instructions_; }
    QLabel* selectionText() const { return selection_; }

    // While a static class from the palette is dragged over the viewport: its drag.
    trelis::StaticDrag* staticDrag() const { return staticDrag_.get(); }

    // The form's size.
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // ViewportForm
    void viewScreenOrigin(int& x, int& y) const override;
    ScreenRect viewportScreenRect() const override;
    bool addStaticChecked() const override;
    bool addThingChecked() const override;
    std::string selectedStaticClass() const override;
    std::string selectedThingClass() const override;

    void dispatchMouse(QMouseEvent& event, const QPoint& client);
    // A class dragged from the palette over the viewport: a thing is made on the surface under
    // the pointer at the drop, a static follows the pointer and snaps onto open tags.
    void handleDrag(QEvent& event);
    void dragMoved(const QPointF& windowPosition);
    void dropped(const QPointF& windowPosition);
    void dispatchMouse(QEvent::Type type, Qt::MouseButton button,
                       const ViewportMouse::Event& event);
    void runEnabledCommand(EditorPort& port, int command);
    // With the engine host: the viewport to the view's right and bottom edges less the
    // margin, the device following it, and a frame.
    void fitViewport();
    void modeUiUpdate();
    void addBoxClicked(QPushButton* box, QComboBox* list, QPushButton* other);
    void fillClassLists();
    EditorPort* editor() const;

    CTambloDoc& document_;
    ViewportWindow* viewportWindow_;
    QWidget* viewportControl_;
    QComboBox* staticClasses_;
    QPushButton* addStatic_;
    QComboBox* thingClasses_;
    QPushButton* addThing_;
    QLabel* modeLabel_;
    QLabel* linkSelection_;
    QLabel* instructions_;
    QLabel* selection_;
    ViewportMouse mouse_;
    bool rendering_ = false;
    double lastFrameSeconds_ = 0.0;
    std::optional<ClassPalette::Dragged> dragged_;
    // The file a drag over the viewport carries, while one does.
    QString draggedFile_;
    std::unique_ptr<trelis::StaticDrag> staticDrag_;
};

} // namespace tamblo
