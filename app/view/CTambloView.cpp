/*
 * Lays out the editor's form, with texts, class lists and Add boxes on the left and the engine's
 * viewport window on the right, and carries user input to the editor. Mouse events of this widget
 * and of the viewport window are brought to the same coordinates and end in mouse_; commands go
 * through runCommand() and drags through handleDrag(). The editor comes from the document and may
 * be null, so onInitialUpdate() has to start the engine before commands have an effect. After a
 * change refreshStatus() draws a frame first and then shows the status.
 */
#include "app/view/CTambloView.h"

#include "app/doc/CTambloDoc.h"
#include "app/os/ViewportWindow.h"
#include "app/view/CommandIds.h"
#include "app/view/CommandRules.h"
#include "app/view/DialogUnits.h"
#include "app/view/EditorPort.h"
#include "app/view/StatusTexts.h"
#include "editor/controller/CameraController.h"
#include "editor/controller/EditorController.h"
#include "editor/controller/ViewCamera.h"
#include "editor/snap/StaticDrag.h"
#include "editor/world/GameDatabase.h"
#include "host/EngineHost.h"

#include <QComboBox>
#include <QDragEnterEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QUrl>
#include <QWheelEvent>

#include <chrono>
#include <utility>

namespace tamblo {

namespace {

// In pixels, unlike the dialog units of the form: the gap kept free to the right of and below the
// viewport.
constexpr int kViewportMargin = 3;
constexpr int kMinimumViewport = 32;
constexpr float kTurnStep = 0.17453293f; // 10 degrees

QLabel* staticText(const DialogUnits& units, const char* text, int x, int y, int w, int h,
                   QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(units.rect(x, y, w, h));
    // A font wider than the form's own may need more room than the template gives.
    if (label->sizeHint().width() > label->width())
        label->resize(label->sizeHint().width(), label->height());
    return label;
}

QPushButton* addBox(const DialogUnits& units, int x, int y, QWidget* parent) {
    auto* box = new QPushButton("Add", parent);
    box->setCheckable(true);
    box->setFlat(true);
    // Without focus, a click on the box leaves the keyboard focus where it was.
    box->setFocusPolicy(Qt::NoFocus);
    box->setGeometry(units.rect(x, y, 29, 15));
    return box;
}

QComboBox* classList(const DialogUnits& units, int x, int y, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setGeometry(units.rect(x, y, 70, 12));
    list->setFocusPolicy(Qt::NoFocus);
    return list;
}

// The viewport's size for a view of this client size: to its right and bottom
// edges, less the margin.
QSize viewportSizeFor(const QSize& viewClient, const QPoint& viewportOffset) {
    // For a view of 800 by 600 with the viewport at (242, 14) this gives 800 - 242 - 3 = 555 by
    // 600 - 14 - 3 = 583.
    return {viewClient.width() - viewportOffset.x() - kViewportMargin,
            viewClient.height() - viewportOffset.y() - kViewportMargin};
}

// The first local file a drag carries, or empty.
QString droppedFile(const QMimeData& mime) {
    const QList<QUrl> urls = mime.urls();
    // Only the first URL counts: when it is not local the result is empty, even if a later one is
    // a local file.
    return !urls.isEmpty() && urls.first().isLocalFile() ? urls.first().toLocalFile() : QString();
}

} // namespace

CTambloView::CTambloView(CTambloDoc& document, QWidget* parent)
    : QWidget(parent), document_(document), mouse_(*this) {
    // The form is given in dialog units, which depend on the font, so the layout below scales with
    // the widget's font.
    const DialogUnits units(font());
    resize(units.size(504, 288));
    // Small enough to shrink, large enough for the texts on the left and a viewport to draw in.
    setMinimumSize(units.x(121) + kMinimumViewport + kViewportMargin, units.y(244));
    staticText(units, "Edit mode:", 5, 5, 34, 8, this);
    modeLabel_ = staticText(units, "?Mode", 55, 5, 23, 8, this);
    (new QGroupBox("Create", this))->setGeometry(units.rect(5, 20, 110, 70));
    staticText(units, "Static objects:", 10, 30, 46, 8, this);
    staticClasses_ = classList(units, 10, 41, this);
    addStatic_ = addBox(units, 80, 40, this);
    staticText(units, "Things:", 10, 55, 24, 8, this);
    thingClasses_ = classList(units, 10, 66, this);
    addThing_ = addBox(units, 80, 65, this);
    (new QGroupBox("Link", this))->setGeometry(units.rect(5, 95, 110, 35));
    linkSelection_ = staticText(units, "?Selection", 10, 105, 100, 8, this);
    instructions_ = staticText(units, "?Instructions", 10, 115, 98, 8, this);
    (new QGroupBox("Selection", this))->setGeometry(units.rect(5, 135, 110, 40));
    selection_ = staticText(units, "?Selection", 10, 146, 98, 24, this);
    selection_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    selection_->setWordWrap(true);
    staticText(units, "RMouse - rotate", 5, 191, 80, 10, this);
    staticText(units, "Ctrl+RMouse - pan", 5, 201, 85, 10, this);
    staticText(units, "Shift+RMouse - zoom", 5, 212, 85, 10, this);
    staticText(units, "LMouse - move selected object", 5, 230, 110, 10, this);

    viewportWindow_ = new ViewportWindow();
    // The container takes ownership of the window, so the window needs neither a parent nor a
    // delete here.
    viewportControl_ = QWidget::createWindowContainer(viewportWindow_, this);
    viewportControl_->setGeometry(units.rect(121, 7, 376, 274));
    viewportControl_->setFocusPolicy(Qt::NoFocus);
    // The viewport window reports positions in its own coordinates. Going through the screen
    // position turns them into this widget's, the same ones the widget's own mouse events use.
    viewportWindow_->onMouse = [this](QMouseEvent& event) {
        dispatchMouse(event, mapFromGlobal(event.globalPosition().toPoint()));
    };
    viewportWindow_->onWheel = [this](QWheelEvent& event) {
        const QPoint client = mapFromGlobal(event.globalPosition().toPoint());
        ViewportMouse::Event e;
        e.x = client.x();
        e.y = client.y();
        document_.guarded([&] { mouse_.wheel(e, event.angleDelta().y()); });
    };
    viewportWindow_->onExposed = [this] { redraw(); };
    viewportWindow_->onDrag = [this](QEvent& event) { handleDrag(event); };
    // Without tracking, Qt sends this widget move events only while a button is held.
    setMouseTracking(true);

    // Each box is passed with its own list and the opposite box, so that one function can keep the
    // two exclusive.
    connect(addStatic_, &QPushButton::clicked, this,
            [this] { addBoxClicked(addStatic_, staticClasses_, addThing_); });
    connect(addThing_, &QPushButton::clicked, this,
            [this] { addBoxClicked(addThing_, thingClasses_, addStatic_); });
}

CTambloView::~CTambloView() = default;

// A drag is held in three members: draggedFile_ for a file, dragged_ for a class, and staticDrag_
// beside dragged_ for a static. Enter sets them afresh, move and drop act on what enter found, and
// leave and drop clear them.
void CTambloView::handleDrag(QEvent& event) {
    switch (event.type()) {
    case QEvent::DragEnter: {
        auto& enter = static_cast<QDragEnterEvent&>(event);
        dragged_ = ClassPalette::draggedClass(*enter.mimeData());
        staticDrag_.reset();
        draggedFile_ = dragged_ ? QString() : droppedFile(*enter.mimeData());
        if (!draggedFile_.isEmpty() && onFileDropped) {
            enter.acceptProposedAction();
            return;
        }
        trelis::EditorController* controller = document_.editorController();
        // A class can be placed only in create mode with a running editor. Clearing dragged_ makes
        // later move and drop events of a refused drag take the ignore path.
        if (!dragged_ || !controller || !editor() ||
            editor()->status().mode != EditorStatus::createMode) {
            dragged_.reset();
            enter.ignore();
            return;
        }
        enter.acceptProposedAction();
        if (dragged_->kind == ClassPalette::Kind::staticClass)
            document_.guarded([&] {
                // The viewport's size and the snap distance are read once, as the drag enters;
                // changing the setting affects the next drag.
                staticDrag_ = std::make_unique<trelis::StaticDrag>(
                    *controller, dragged_->name, float(viewportWindow_->pixelWidth()),
                    float(viewportWindow_->pixelHeight()), ClassPalette::snapPixels());
            });
        // Enter already has a position, so the class is put under the pointer without waiting for
        // the first move.
        dragMoved(enter.position());
        break;
    }
    case QEvent::DragMove: {
        auto& move = static_cast<QDragMoveEvent&>(event);
        if (!draggedFile_.isEmpty()) {
            move.acceptProposedAction();
            return;
        }
        if (!dragged_) {
            move.ignore();
            return;
        }
        move.acceptProposedAction();
        dragMoved(move.position());
        break;
    }
    case QEvent::DragLeave:
        draggedFile_.clear();
        // The drag object is destroyed without drop() having been called, which is what sets
        // leaving apart from dropping.
        document_.guarded([&] { staticDrag_.reset(); });
        dragged_.reset();
        redraw();
        break;
    case QEvent::Drop: {
        auto& drop = static_cast<QDropEvent&>(event);
        // The member is emptied before the callback runs, so nothing of this drag remains whatever
        // opening the file sets off.
        if (const QString file = std::exchange(draggedFile_, QString()); !file.isEmpty()) {
            drop.acceptProposedAction();
            onFileDropped(file);
            return;
        }
        if (!dragged_) {
            drop.ignore();
            return;
        }
        drop.acceptProposedAction();
        dropped(drop.position());
        break;
    }
    default:
        break;
    }
}

// Takes a position in the viewport window through screen coordinates to a viewport point. A
// position outside the viewport changes nothing, so the last point inside stays in force.
void CTambloView::dragMoved(const QPointF& windowPosition) {
    const QPoint screen = viewportWindow_->mapToGlobal(windowPosition.toPoint());
    const std::optional<ViewportPoint> point =
        viewportPointInside(screen.x(), screen.y(), viewportScreenRect());
    EditorPort* port = editor();
    if (!point || !port)
        return;
    // The editor's mouse position is set for things and statics alike; only a static has a drag
    // object to move along. The frame drawn afterwards shows the result.
    document_.guarded([&] {
        port->setMousePosition(*point);
        if (staticDrag_)
            staticDrag_->move(point->x, point->y);
    });
    redraw();
}

// Expects dragged_ to be set, as the Drop case has checked. The final position is applied first,
// since the drop may come without a move to the same point.
void CTambloView::dropped(const QPointF& windowPosition) {
    dragMoved(windowPosition);
    EditorPort* port = editor();
    if (port && dragged_->kind == ClassPalette::Kind::thingClass) {
        // The pick ray aimed at the drop point in the last frame finds the surface in the next.
        redraw();
        document_.guarded([&] { port->createThing(dragged_->name); });
    }
    if (staticDrag_)
        document_.guarded([&] { staticDrag_->drop(); });
    // Both go before refreshStatus(), so the frame and the texts it produces belong to a finished
    // drag.
    staticDrag_.reset();
    dragged_.reset();
    refreshStatus();
}

// Asked of the document at each use instead of being stored here. mouse_ has a pointer of its own,
// which is why onInitialUpdate(), shutdownEngine() and a reload of the definitions set it.
EditorPort* CTambloView::editor() const {
    return document_.editor();
}

void CTambloView::onInitialUpdate() {
    // Has to come first: the steps below reach the editor through the document, and runCommand()
    // does nothing without one.
    document_.ensureEngine(viewportWindow_);
    mouse_.setEditor(editor());
    runCommand(command::createMode);
    selection_->setText("");
    // The zoom distance is held twice, by mouse_ and by the camera controller as its orbit
    // distance. Both start from the same constant and have to be changed together.
    mouse_.setZoomDistance(ViewportMouse::kStartZoomDistance);
    if (EditorPort* port = editor()) {
        port->resetCamera();
        port->cameraController().setOrbitDistance(ViewportMouse::kStartZoomDistance);
    }
    fillClassLists();
    // The frame may have changed size before the engine existed.
    fitViewport();
}

void CTambloView::shutdownEngine() {
    // A drag in progress holds the controller.
    staticDrag_.reset();
    dragged_.reset();
    // mouse_ lets go of the editor before the document shuts the engine down, so no mouse event
    // can reach it through an old pointer.
    mouse_.setEditor(nullptr);
    document_.shutdownEngine();
}

// Drops any drag in progress, then has the document reload. The lists, mouse_'s editor and the
// mode controls are renewed only when definitions are reloaded; the status is refreshed either
// way, also when a failure is returned.
std::string CTambloView::reloadData(bool definitions) {
    staticDrag_.reset();
    dragged_.reset();
    const std::string failure = document_.reloadData(definitions);
    if (definitions) {
        mouse_.setEditor(editor());
        fillClassLists();
        modeUiUpdate();
        if (editor() && editor()->status().mode == EditorStatus::linkMode)
            modeLabel_->setText("Link");
    }
    refreshStatus();
    return failure;
}

void CTambloView::fillClassLists() {
    staticClasses_->clear();
    thingClasses_->clear();
    QStringList statics;
    for (const std::string& name : document_.staticClassNames())
        statics << QString::fromStdString(name);
    QStringList things;
    for (const std::string& name : document_.thingClassNames())
        things << QString::fromStdString(name);
    // The lists sort themselves, as sorted combo boxes do.
    statics.sort(Qt::CaseInsensitive);
    things.sort(Qt::CaseInsensitive);
    staticClasses_->addItems(statics);
    thingClasses_->addItems(things);
    // Adding items to an empty combo box selects the first one. Index -1 undoes that, so an Add
    // box cannot stay checked until the user has picked a class.
    staticClasses_->setCurrentIndex(-1);
    thingClasses_->setCurrentIndex(-1);
    if (onClassesFilled)
        onClassesFilled(document_.staticClassNames(), document_.thingClassNames());
}

// Moves the camera to look at the named entity without turning it. Statics are searched first, so
// a static wins over a thing of the same name; an unknown name leaves the camera alone.
void CTambloView::focusRecord(const std::string& name) {
    trelis::EditorController* const controller = document_.editorController();
    trelis::GameDatabase* const database = trelis::GameDatabase::pointer();
    if (!controller || !controller->camera() || !database)
        return;
    trelis::Level& level = database->level();
    trelis::Entity* target = level.statics().findEntity(name);
    if (!target)
        target = level.things().findEntity(name);
    if (!target)
        return;
    math::Matrix camera = controller->camera()->local();
    const math::Vector3 forward = math::vec3Normalize(camera.row3(2));
    // Row 2 is the viewing direction and row 3 the position. With the target at (10, 0, 5),
    // forward (0, 0, 1) and a distance of 4, the camera goes to (10, 0, 1).
    camera.setRow3(3, target->world().row3(3) - forward * mouse_.zoomDistance());
    controller->camera()->setLocal(camera);
    // Matches the distance just used, so the orbit's centre falls on the target.
    controller->cameraController().setOrbitDistance(mouse_.zoomDistance());
    redraw();
}

void CTambloView::redraw() {
    trelis::EngineHost* host = document_.engineHost();
    // A message box shown from inside a frame lets the window ask for another.
    if (!host || !host->active() || rendering_)
        return;
    rendering_ = true;
    // A steady clock, so an adjustment of the system time cannot distort the measured frame.
    const auto start = std::chrono::steady_clock::now();
    document_.renderFrame();
    lastFrameSeconds_ =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    rendering_ = false;
}

bool CTambloView::commandEnabled(int id) const {
    const EditorPort* port = editor();
    // The namespace is spelled out because the plain name would find this member function and hide
    // the free one that holds the rule. Without an editor every command is disabled.
    return port && tamblo::commandEnabled(id, port->status());
}

bool CTambloView::commandChecked(int id) const {
    const EditorPort* port = editor();
    return port && tamblo::commandChecked(id, port->status());
}

// The one way to run a command: a disabled one is ignored without a message, and an enabled one is
// followed by a new frame and new texts.
void CTambloView::runCommand(int id) {
    EditorPort* port = editor();
    if (!port || !commandEnabled(id))
        return;
    document_.guarded([&] { runEnabledCommand(*port, id); });
    refreshStatus();
}

// Picks without refreshing, so the status texts keep their old content until the next
// refreshStatus().
void CTambloView::pickUnderPointer() {
    if (EditorPort* port = editor())
        document_.guarded([port] { port->pickNow(); });
}

void CTambloView::runEnabledCommand(EditorPort& port, int id) {
    switch (id) {
    case command::createMode:
        // The mode is set before modeUiUpdate(), which reads it back from the editor's status.
        port.setMode(EditorStatus::createMode);
        modeUiUpdate();
        modeLabel_->setText("Create");
        break;
    case command::linkMode:
        port.setMode(EditorStatus::linkMode);
        modeUiUpdate();
        modeLabel_->setText("Link");
        break;
    case command::flipX:
        // The three flips differ only in which axis gets the factor -1; the other two keep 1.
        port.flipLinkTag(-1.0f, 1.0f, 1.0f);
        break;
    case command::flipY:
        port.flipLinkTag(1.0f, -1.0f, 1.0f);
        break;
    case command::flipZ:
        port.flipLinkTag(1.0f, 1.0f, -1.0f);
        break;
    case command::unlinkTag:
        port.unlinkLinkTag();
        break;
    case command::selectOther:
        port.selectOtherSide();
        break;
    case command::deleteSelected:
        port.deleteHovered();
        break;
    case command::renameSelected:
        port.renameHovered();
        break;
    case command::turnLeft:
        // Left is the positive angle and right the negative, so one undoes the other; 36 steps
        // make a full turn.
        port.turnThing(kTurnStep);
        break;
    case command::turnRight:
        port.turnThing(-kTurnStep);
        break;
    case command::editUndo:
        port.undo();
        break;
    case command::editRedo:
        port.redo();
        break;
    case command::focusView:
        // When focusing yields a distance, mouse_ takes it over, so the next zoom starts from
        // there.
        if (const std::optional<float> zoom = port.focusView())
            mouse_.setZoomDistance(*zoom);
        break;
    default:
        break;
    }
}

void CTambloView::modeUiUpdate() {
    // Without an editor this is false, so the class lists and Add boxes are disabled as they are
    // in link mode.
    const bool createMode = editor() && editor()->status().mode == EditorStatus::createMode;
    for (QWidget* control :
         {static_cast<QWidget*>(staticClasses_), static_cast<QWidget*>(addStatic_),
          static_cast<QWidget*>(thingClasses_), static_cast<QWidget*>(addThing_)})
        control->setEnabled(createMode);
    // A box left checked would carry a pending addition over into the other mode.
    addStatic_->setChecked(false);
    addThing_->setChecked(false);
    linkSelection_->setText("");
    instructions_->setText(createMode ? "" : "Click on tag to begin link");
    if (EditorPort* port = editor())
        port->setOverlaysEnabled(!createMode);
}

// Runs after Qt has toggled the box. Unchecking needs nothing more; checking it with a class
// picked releases the other box, and with none picked the box springs back. setChecked() sends no
// clicked signal, so this does not call itself.
void CTambloView::addBoxClicked(QPushButton* box, QComboBox* list, QPushButton* other) {
    if (!box->isChecked())
        return;
    if (list->currentIndex() >= 0)
        other->setChecked(false);
    else
        box->setChecked(false);
}

void CTambloView::refreshStatus() {
    // The frame comes before the status is read, so the texts show what that frame found.
    redraw();
    const EditorPort* port = editor();
    const StatusTexts texts = StatusTexts::of(port ? port->status() : EditorStatus{});
    selection_->setText(QString::fromStdString(texts.selection));
    // No value means the label keeps its text; an empty string would clear it.
    if (texts.linkSelection)
        linkSelection_->setText(QString::fromStdString(*texts.linkSelection));
    instructions_->setText(QString::fromStdString(texts.instructions));
    if (onCommandStateChange)
        onCommandStateChange();
}

QSize CTambloView::sizeHint() const {
    return DialogUnits(font()).size(504, 288);
}

void CTambloView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitViewport();
}

void CTambloView::fitViewport() {
    if (!document_.engineHost())
        return;
    // The difference of two screen positions is the container's place within this widget, whatever
    // lies between them in the widget tree.
    const QPoint offset = viewportControl_->mapToGlobal(QPoint(0, 0)) - mapToGlobal(QPoint(0, 0));
    viewportControl_->resize(viewportSizeFor(size(), offset));
    // The document is told after the container has its new size, and the frame is drawn last, at
    // that size.
    document_.handleSizeChange();
    redraw();
}

void CTambloView::dispatchMouse(QMouseEvent& event, const QPoint& client) {
    ViewportMouse::Event e;
    e.x = client.x();
    e.y = client.y();
    // buttons() tells what is still held after the event, while button(), passed on below, tells
    // which one changed. On releasing the left button alone, leftDown is therefore false.
    e.leftDown = event.buttons().testFlag(Qt::LeftButton);
    e.rightDown = event.buttons().testFlag(Qt::RightButton);
    e.shift = event.modifiers().testFlag(Qt::ShiftModifier);
    e.control = event.modifiers().testFlag(Qt::ControlModifier);
    document_.guarded([&] { dispatchMouse(event.type(), event.button(), e); });
}

void CTambloView::dispatchMouse(QEvent::Type type, Qt::MouseButton button,
                                const ViewportMouse::Event& e) {
    switch (type) {
    case QEvent::MouseButtonPress:
    // Qt sends a double click in place of the second press, so without this case the second of two
    // quick clicks would be lost.
    case QEvent::MouseButtonDblClick:
        if (button == Qt::RightButton)
            mouse_.rightButtonDown(e);
        if (button == Qt::LeftButton)
            mouse_.leftButtonDown(e);
        break;
    case QEvent::MouseButtonRelease:
        if (button == Qt::LeftButton)
            mouse_.leftButtonUp(e);
        break;
    case QEvent::MouseMove:
        mouse_.mouseMove(e);
        break;
    default:
        break;
    }
}

void CTambloView::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    dispatchMouse(*event, event->position().toPoint());
}

void CTambloView::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    dispatchMouse(*event, event->position().toPoint());
}

void CTambloView::mouseMoveEvent(QMouseEvent* event) {
    QWidget::mouseMoveEvent(event);
    dispatchMouse(*event, event->position().toPoint());
}

// Added to an event's client position, this origin gives the screen position, the coordinates
// viewportScreenRect() uses.
void CTambloView::viewScreenOrigin(int& x, int& y) const {
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    x = origin.x();
    y = origin.y();
}

ScreenRect CTambloView::viewportScreenRect() const {
    const QPoint topLeft = viewportControl_->mapToGlobal(QPoint(0, 0));
    // Right and bottom lie one past the last pixel: a 640 by 480 viewport at (100, 50) gives 100,
    // 50, 740, 530.
    return {topLeft.x(), topLeft.y(), topLeft.x() + viewportControl_->width(),
            topLeft.y() + viewportControl_->height()};
}

bool CTambloView::addStaticChecked() const {
    return addStatic_->isChecked();
}

bool CTambloView::addThingChecked() const {
    return addThing_->isChecked();
}

// Empty while no class is picked, as after fillClassLists().
std::string CTambloView::selectedStaticClass() const {
    return staticClasses_->currentText().toStdString();
}

std::string CTambloView::selectedThingClass() const {
    return thingClasses_->currentText().toStdString();
}

} // namespace tamblo
