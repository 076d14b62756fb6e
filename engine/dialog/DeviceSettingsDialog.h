#pragma once

#include "engine/catalog/DeviceSettings.h"

#include <cstdint>
#include <string>

namespace trelis {

class DeviceCatalog;
class DeviceSettingsControls;
struct AdapterRecord;
struct DeviceRecord;

// The device settings dialog's logic: fills the lists from the catalog, each
// choice refilling the lists below it, and keeps the choices in a copy of the
// settings, read back after OK.
class DeviceSettingsDialog {
public:
    DeviceSettingsDialog(const DeviceCatalog& catalog, const DeviceSettings& settings);

    // Runs the dialog on the controls: DeviceSettingsControls::kResultOK,
    // kResultCancel, or kResultFailed when it could not be shown.
    int run(DeviceSettingsControls& controls);

    // Called by the controls: once when the dialog is shown, and for each
    // command (control number and notification).
    void initialize();
    void command(int control, int notification);

    const DeviceSettings& settings() const { return settings_; }

private:
    void adapterChosen();
    void deviceChosen();
    void modeButtonClicked();
    void adapterFormatChosen();
    void resolutionChosen();
    void refreshRateChosen();
    void backBufferFormatChosen();
    void depthStencilFormatChosen();
    void multiSampleTypeChosen();

    // Adds an item unless the list already holds one of that value.
    void addDistinct(int list, const std::string& text, std::uintptr_t value);
    // Selects the item of that value, else the first, and notifies.
    void selectValue(int list, std::uintptr_t value);
    // Makes the list hold one entry, selected and disabled.
    void setSingleDisabled(int list, const std::string& text, std::uintptr_t value);
    std::uintptr_t selectedValue(int list) const;
    const AdapterRecord* selectedAdapter() const;
    const DeviceRecord* selectedDevice() const;
    bool windowed() const { return settings_.fullscreenIndex == DeviceSettings::kWindowed; }

    const DeviceCatalog& catalog_;
    DeviceSettings settings_;
    DeviceSettingsControls* controls_ = nullptr;
};

} // namespace trelis
