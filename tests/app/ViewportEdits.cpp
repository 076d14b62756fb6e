/*
 * Places a static through the same widgets the user works with, and looks for a name in a saved
 * level file. The click reports nothing back, so the new static is found by comparing the level's
 * names before and after it.
 */
#include "tests/app/ViewportEdits.h"

#include "app/CTambloApp.h"
#include "app/frame/CMainFrame.h"
#include "app/os/ViewportWindow.h"
#include "app/view/CTambloView.h"
#include "editor/world/GameDatabase.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <fstream>
#include <iterator>
#include <set>

namespace apptest {

namespace {

std::set<std::string> staticNames() {
    std::set<std::string> names;
    for (const auto& [name, entity] : trelis::GameDatabase::instance().level().statics().entries())
        names.insert(name);
    return names;
}

} // namespace

std::string addStaticAt(tamblo::CTambloApp& app, int classIndex, QPoint fromCentre) {
    tamblo::CTambloView& view = app.frame().view();
    const std::set<std::string> before = staticNames();
    view.staticClassList()->setCurrentIndex(classIndex);
    // A second click would uncheck the box and end adding, so a checked box is left alone.
    if (!view.addStaticBox()->isChecked())
        QTest::mouseClick(view.addStaticBox(), Qt::LeftButton);
    tamblo::ViewportWindow& viewport = view.viewportWindow();
    const QPoint at = QPoint(viewport.width() / 2, viewport.height() / 2) + fromCentre;
    QTest::mouseMove(&viewport, at);
    QTest::mouseClick(&viewport, Qt::LeftButton, {}, at);
    for (const std::string& name : staticNames())
        if (!before.count(name))
            return name;
    return {};
}

bool fileHasStatic(const std::string& file, const std::string& name) {
    std::ifstream in(file);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    // Matches only the spelling name='x', in single quotes and without spaces around the equals
    // sign.
    return text.find("name='" + name + "'") != std::string::npos;
}

} // namespace apptest
