#pragma once

#include <QPoint>

#include <string>

namespace tamblo {
class CTambloApp;
}

namespace apptest {

// Creates a static of the class at classIndex in the view's list as the user does: choose the
// class, check the add box, click the viewport at the point (from its centre). Returns the new
// static's name, empty when none was made.
std::string addStaticAt(tamblo::CTambloApp& app, int classIndex, QPoint fromCentre);

// Whether the level file names a static.
bool fileHasStatic(const std::string& file, const std::string& name);

} // namespace apptest
