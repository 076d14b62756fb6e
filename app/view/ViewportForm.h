#pragma once

#include "app/view/ViewportCoordinates.h"

#include <string>

namespace tamblo {

// What the mouse handlers read from and do on the form around the viewport.
class ViewportForm {
public:
    virtual ~ViewportForm() = default;
    // The view's client origin in screen pixels.
    virtual void viewScreenOrigin(int& x, int& y) const = 0;
    // The viewport control's window rectangle in screen pixels.
    virtual ScreenRect viewportScreenRect() const = 0;
    virtual bool addStaticChecked() const = 0;
    virtual bool addThingChecked() const = 0;
    // The class texts selected in the two lists (empty without a selection).
    virtual std::string selectedStaticClass() const = 0;
    virtual std::string selectedThingClass() const = 0;
    virtual void refreshStatus() = 0;
};

} // namespace tamblo
