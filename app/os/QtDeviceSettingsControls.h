#pragma once

#include "engine/dialog/DeviceSettingsControls.h"

#include <map>
#include <memory>

class QAbstractButton;
class QComboBox;
class QDialog;
class QWidget;

namespace tamblo {

// The device settings dialog as Qt widgets: its drop-down lists, the windowed
// and full-screen radio buttons, OK and Cancel, each known by its control
// number, and the modal run that passes the user's choices to the dialog's
// logic.
class QtDeviceSettingsControls final : public trelis::DeviceSettingsControls {
public:
    explicit QtDeviceSettingsControls(QWidget* parent = nullptr);
    ~QtDeviceSettingsControls() override;
    QtDeviceSettingsControls(const QtDeviceSettingsControls&) = delete;
    QtDeviceSettingsControls& operator=(const QtDeviceSettingsControls&) = delete;

    int runModal(trelis::DeviceSettingsDialog& dialog) override;
    void endDialog(int result) override;

    void clearList(int list) override;
    void addItem(int list, const std::string& text, std::uintptr_t value) override;
    int itemCount(int list) const override;
    std::uintptr_t itemValue(int list, int index) const override;
    int selection(int list) const override;
    void setSelection(int list, int index) override;
    void postSelectionChange(int list) override;

    void enable(int control, bool enabled) override;
    bool isChecked(int button) const override;
    void setChecked(int button, bool checked) override;

    // The widgets, for the user's clicks (and tests).
    QDialog& dialog() const { return *dialog_; }
    QComboBox* list(int control) const;
    QAbstractButton* button(int control) const;

private:
    void notify(int control, int notification);

    std::unique_ptr<QDialog> dialog_;
    std::map<int, QComboBox*> lists_;
    std::map<int, QAbstractButton*> buttons_;
    trelis::DeviceSettingsDialog* running_ = nullptr;
};

} // namespace tamblo
