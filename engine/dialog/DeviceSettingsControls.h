#pragma once

#include <cstdint>
#include <string>

namespace trelis {

class DeviceSettingsDialog;

// The controls of the device settings dialog as the dialog logic sees them:
// drop-down lists whose items carry a value, two radio buttons, enabling, and
// the modal run. The editor's Qt dialog implements it; tests use fakes.
class DeviceSettingsControls {
public:
    // Control numbers of the dialog template.
    enum Control : int {
        OK = 1,
        Cancel = 2,
        Device = 1000,
        Adapter = 1002,
        AdapterFormat = 1003,
        Resolution = 1004,
        MultiSampleType = 1005,
        RefreshRate = 1006,
        BackBufferFormat = 1007,
        DepthStencilFormat = 1008,
        VertexProcessing = 1009,
        PresentInterval = 1010,
        MultiSampleQuality = 1011,
        WindowedButton = 1016,
        FullscreenButton = 1018,
    };
    // Notifications a control sends with its command.
    static constexpr int kButtonClicked = 0;
    static constexpr int kSelectionChange = 1;
    // Results of the modal run.
    static constexpr int kResultOK = 1;
    static constexpr int kResultCancel = 2;
    static constexpr int kResultFailed = -1;

    virtual ~DeviceSettingsControls() = default;

    // Shows the dialog modally: calls the dialog's initialize() once shown and
    // its command() for every notification, until endDialog; returns the result
    // given to endDialog, or kResultFailed when the dialog cannot be shown.
    virtual int runModal(DeviceSettingsDialog& dialog) = 0;
    virtual void endDialog(int result) = 0;

    virtual void clearList(int list) = 0;
    virtual void addItem(int list, const std::string& text, std::uintptr_t value) = 0;
    virtual int itemCount(int list) const = 0;
    virtual std::uintptr_t itemValue(int list, int index) const = 0;
    // The current selection, or -1 when there is none.
    virtual int selection(int list) const = 0;
    // Selects without notifying.
    virtual void setSelection(int list, int index) = 0;
    // Queues the list's own selection-change notification for the dialog.
    virtual void postSelectionChange(int list) = 0;

    virtual void enable(int control, bool enabled) = 0;
    virtual bool isChecked(int button) const = 0;
    virtual void setChecked(int button, bool checked) = 0;
};

} // namespace trelis
