#pragma once

#include "platform/os/MessageBoxService.h"

class QWidget;

namespace tamblo {

// The engine's message boxes as modal Qt message boxes over the main frame.
class QtMessageBoxService final : public os::MessageBoxService {
public:
    // The parent is not owned; none centres the boxes on the screen.
    explicit QtMessageBoxService(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    void show(const std::string& text, const std::string& caption,
              os::MessageBoxIcon icon) override;

private:
    QWidget* parent_;
};

} // namespace tamblo
