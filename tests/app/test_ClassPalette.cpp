/*
 * Drags classes from the palette into the viewport of an open editor window and checks what lands
 * in the level. The fixture aims the camera straight down at the origin, so that a world point can
 * be turned into the pixel that shows it. Drag data comes from the palette's own list model, and
 * Qt enter, move and drop events are sent to the viewport window by hand, in the order a real drag
 * gives them. The tests then read the level's entities and links and the view's static drag.
 */
#include "EditorWindowFixture.h"

#include "app/os/ViewportWindow.h"
#include "app/palette/ClassList.h"
#include "app/palette/ClassPalette.h"
#include "editor/controller/EditorController.h"
#include "editor/controller/ViewCamera.h"
#include "editor/snap/StaticDrag.h"
#include "game/entities/StaticEntity.h"
#include "game/entities/ThingEntity.h"

#include <QDragEnterEvent>
#include <QLineEdit>
#include <QMimeData>

#include <gtest/gtest.h>

using namespace tamblo;

namespace {

class ClassPaletteTest : public EditorWindowFixture {
protected:
    void SetUp() override {
        EditorWindowFixture::SetUp();
        // A skip or fatal failure in the base set-up returns from that function alone, so this one
        // has to check for it before using app_.
        if (IsSkipped() || HasFatalFailure())
            return;
        trelis::EditorController& controller = *app_->document().editorController();
        // Looking straight down on the origin from 100 above: x right, z up the viewport.
        math::Matrix topView;
        // Rows 0 to 2 are the camera's right, up and forward axes in world space, and row 3 is its
        // position. Row 2 is the cross product of the first two, (1,0,0) x (0,0,1) = (0,-1,0),
        // which keeps the matrix a plain rotation.
        topView.setRow3(0, {1, 0, 0});
        topView.setRow3(1, {0, 0, 1});
        topView.setRow3(2, {0, -1, 0});
        topView.setRow3(3, {0, 100, 0});
        controller.camera()->setLocal(topView);
        view().viewportWindow().setKeepFrames(true);
        view().redraw();
    }

    trelis::EditorController& controller() { return *app_->document().editorController(); }

    // The viewport window's pixel where a world point shows.
    QPointF windowPointOf(const math::Vector3& point) {
        const trelis::ViewCamera& camera = *controller().camera();
        const math::Vector3 p = math::vec3TransformCoord(
            point, *math::matrixInverse(camera.world()) * camera.projection());
        const ViewportWindow& viewport = view().viewportWindow();
        // Maps -1..1 to pixels and turns y over, since window y grows downwards: in an 800 by 600
        // viewport, (0.5, 0.5) becomes (600, 150).
        return {(p.x + 1.0) / 2.0 * viewport.width(), (1.0 - p.y) / 2.0 * viewport.height()};
    }

    // The palette's drag data of a class, as dragging its item makes it.
    QMimeData* dragDataOf(const QString& name) {
        ClassList& list = *frame().palette().list();
        const QList<QListWidgetItem*> items = list.findItems(name, Qt::MatchExactly);
        EXPECT_EQ(items.size(), 1) << name.toStdString();
        // mimeData() hands over a new object that the caller must free: dragAndDrop() deletes it,
        // other callers hold it in a unique_ptr.
        return list.model()->mimeData({list.indexFromItem(items.first())});
    }

    // Drags the data over the viewport through the points and drops it at the last one.
    void dragAndDrop(QMimeData* data, const std::vector<QPointF>& path,
                     const std::function<void()>& beforeDrop = {}) {
        // The path needs at least one point, because its front and back place the enter and the
        // drop.
        ViewportWindow& viewport = view().viewportWindow();
        QDragEnterEvent enter(path.front().toPoint(), Qt::CopyAction, data, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(&viewport, &enter);
        EXPECT_TRUE(enter.isAccepted());
        for (const QPointF& point : path) {
            QDragMoveEvent move(point.toPoint(), Qt::CopyAction, data, Qt::LeftButton,
                                Qt::NoModifier);
            QCoreApplication::sendEvent(&viewport, &move);
        }
        // The drag is still under way here, after the last move; the drop ends it, so its state
        // has to be looked at now.
        if (beforeDrop)
            beforeDrop();
        QDropEvent drop(path.back().toPoint(), Qt::CopyAction, data, Qt::LeftButton,
                        Qt::NoModifier);
        QCoreApplication::sendEvent(&viewport, &drop);
        EXPECT_TRUE(drop.isAccepted());
        // The events merely borrow the data, so it can go once the drop has been handled; the
        // caller must not use it afterwards.
        delete data;
    }

    void saveViewport(const char* name) {
        view().redraw();
        view().viewportWindow().lastFrame().save(QString::fromStdString(outputFile(name)));
    }

    static math::Vector3 tagPosition(trelis::StaticEntity& placed, const std::string& tag) {
        // Row 3 of the tag's matrix is its offset within the static, which the static's world
        // matrix carries into the level. The static must have the tag.
        return math::vec3TransformCoord(placed.findTagSlot(tag)->tag->matrix.row3(3),
                                        placed.world());
    }
};

TEST_F(ClassPaletteTest, ListsEveryClassFiltersByNameAndDragsTheClass) {
    ClassList& list = *frame().palette().list();
    const auto& definitions = trelis::GameDatabase::instance().definitions();
    ASSERT_EQ(static_cast<std::size_t>(list.count()),
              definitions.staticClasses().size() + definitions.thingClasses().size());
    // Typed in upper case while the names are in lower case, so the filter has to ignore case.
    frame().palette().filterBox()->setText("ROAD_");
    int shown = 0;
    for (int row = 0; row < list.count(); ++row) {
        if (!list.item(row)->isHidden()) {
            ++shown;
            EXPECT_TRUE(list.item(row)->text().startsWith("road_"));
        }
    }
    // With no row shown the loop would pass without checking a name, and with every row shown the
    // filter would have done nothing.
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, list.count());

    std::unique_ptr<QMimeData> statics(dragDataOf("road_straight"));
    const auto dragged = ClassPalette::draggedClass(*statics);
    ASSERT_TRUE(dragged);
    EXPECT_EQ(dragged->kind, ClassPalette::Kind::staticClass);
    EXPECT_EQ(dragged->name, "road_straight");
    std::unique_ptr<QMimeData> things(dragDataOf("crate"));
    EXPECT_EQ(ClassPalette::draggedClass(*things)->kind, ClassPalette::Kind::thingClass);
    QMimeData other;
    other.setText("road_straight");
    EXPECT_FALSE(ClassPalette::draggedClass(other));
}

TEST_F(ClassPaletteTest, AThingDroppedOnAStaticStandsWhereThePointerIs) {
    trelis::StaticEntity* road =
        controller().createStaticAt("road_straight", math::matrixIdentity(), 3);
    ASSERT_NE(road, nullptr);
    view().redraw();
    const QPointF onRoad = windowPointOf({0, 0, 4});
    // The drag starts away from the road, so the attachment has to come from the last point.
    dragAndDrop(dragDataOf("crate"), {windowPointOf({30, 0, 30}), onRoad});
    ASSERT_EQ(level().things().entries().size(), 1u);
    const auto& crate = *level().things().entries().begin()->second;
    EXPECT_EQ(crate.attachedTo(), road);
    // On the road's surface, under the pointer (within the pixels of the pick).
    const math::Vector3 at = crate.world().row3(3);
    EXPECT_NEAR(at.x, 0.0f, 0.5f);
    EXPECT_NEAR(at.z, 4.0f, 0.5f);
    saveViewport("palette-thing-dropped.png");
    EXPECT_TRUE(boxes_.boxes().empty());
}

TEST_F(ClassPaletteTest, AStaticDroppedNearAnOpenTagIsMadeLinkedToIt) {
    trelis::StaticEntity* road =
        controller().createStaticAt("road_straight", math::matrixIdentity(), 3);
    ASSERT_NE(road, nullptr);
    view().redraw();
    const QPointF openEnd = windowPointOf({0, 0, 8});
    // The pointer stops 3 pixels right of the open end and 1 below it, so a joint at exactly that
    // end can come from snapping alone.
    dragAndDrop(dragDataOf("road_curve90"), {windowPointOf({-30, 0, -30}), openEnd + QPointF(3, 1)},
                [&] {
                    // While dragged it has snapped: its start lies on the open end.
                    const trelis::StaticDrag* drag = view().staticDrag();
                    // A failed ASSERT leaves the lambda but not the test, so the drop is still
                    // sent.
                    ASSERT_NE(drag, nullptr);
                    ASSERT_TRUE(drag->snap());
                    EXPECT_EQ(drag->snap()->tagName, "start");
                    saveViewport("palette-static-snapped.png");
                });
    ASSERT_EQ(level().statics().entries().size(), 2u);
    trelis::StaticEntity* curve = nullptr;
    for (const auto& [name, entity] : level().statics().entries())
        if (entity.get() != road)
            curve = static_cast<trelis::StaticEntity*>(entity.get());
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->staticClass().name(), "road_curve90");
    EXPECT_EQ(curve->findTagSlot("start")->peer, road->findTagSlot("end"));
    std::vector<std::string> links;
    level().forEachLink([&links](const std::string& a, const std::string& b, const std::string& ta,
                                 const std::string& tb, const auto&, const auto&) {
        links.push_back(a + "." + ta + "-" + b + "." + tb);
    });
    ASSERT_EQ(links.size(), 1u);
    // Reported from the side whose static comes first by name.
    EXPECT_EQ(links.front(), curve->name() + ".start-" + road->name() + ".end");
    view().redraw();
    const math::Vector3 joined = tagPosition(*curve, "start");
    EXPECT_NEAR(joined.x, 0.0f, 1e-4f);
    EXPECT_NEAR(joined.y, 0.0f, 1e-4f);
    EXPECT_NEAR(joined.z, 8.0f, 1e-4f);
    EXPECT_EQ(view().staticDrag(), nullptr);
    saveViewport("palette-static-linked.png");
    EXPECT_TRUE(boxes_.boxes().empty());
}

TEST_F(ClassPaletteTest, AStaticDraggedOutOfTheViewportAgainLeavesTheLevelAsItWas) {
    // No drop is sent in this test, so the data stays with the test and must outlive the enter
    // event.
    std::unique_ptr<QMimeData> data(dragDataOf("road_straight"));
    ViewportWindow& viewport = view().viewportWindow();
    QDragEnterEvent enter(windowPointOf({0, 0, 0}).toPoint(), Qt::CopyAction, data.get(),
                          Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&viewport, &enter);
    // Entering the viewport already puts a real static into the level; leaving has to take it out
    // again.
    EXPECT_EQ(level().statics().entries().size(), 1u);
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(&viewport, &leave);
    EXPECT_TRUE(level().statics().entries().empty());
    EXPECT_EQ(view().staticDrag(), nullptr);
}

} // namespace
