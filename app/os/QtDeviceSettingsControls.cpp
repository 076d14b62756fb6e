/*
 * Shows the device settings as Qt widgets and leaves every decision to a DeviceSettingsDialog, the
 * logic. A user's action goes through notify() to the logic's command(), and the logic fills
 * lists, reads choices and ends the run through the other methods here. Nothing is passed on
 * outside runModal(), which sets running_. The maps find widgets by control number but don't own
 * them: they belong to dialog_. An unknown number is ignored or answered with an empty value.
 */
#include "app/os/QtDeviceSettingsControls.h"

#include "engine/dialog/DeviceSettingsDialog.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

namespace tamblo {

namespace {

using Controls = trelis::DeviceSettingsControls;

// Escape and the window's close button count as Cancel, as the dialog's own
// Cancel command.
class SettingsDialog final : public QDialog {
public:
    explicit SettingsDialog(QWidget* parent) : QDialog(parent) {}
    std::function<void()> onReject;
    // QDialog::reject() is not called, so the dialog stays open until the logic calls endDialog().
    void reject() override {
        if (onReject)
            onReject();
    }
};

struct ListEntry {
    int control;
    const char* label;
};

// The order here is the order of the rows in the form.
constexpr ListEntry kLists[] = {
    {Controls::Adapter, "Adapter"},
    {Controls::Device, "Device"},
    {Controls::AdapterFormat, "Adapter format"},
    {Controls::Resolution, "Resolution"},
    {Controls::RefreshRate, "Refresh rate"},
    {Controls::BackBufferFormat, "Back buffer format"},
    {Controls::DepthStencilFormat, "Depth/stencil format"},
    {Controls::MultiSampleType, "Multisample type"},
    {Controls::MultiSampleQuality, "Multisample quality"},
    {Controls::VertexProcessing, "Vertex processing"},
    {Controls::PresentInterval, "Present interval"},
};

} // namespace

QtDeviceSettingsControls::QtDeviceSettingsControls(QWidget* parent) {
    auto* dialog = new SettingsDialog(parent);
    dialog_.reset(dialog);
    dialog->setWindowTitle("Device Settings");
    dialog->onReject = [this] { notify(Cancel, kButtonClicked); };

    auto* layout = new QVBoxLayout(dialog);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    for (const ListEntry& entry : kLists) {
        auto* combo = new QComboBox(dialog);
        lists_[entry.control] = combo;
        form->addRow(entry.label, combo);
        const int control = entry.control;
        // activated comes only from the user's choice, not from setCurrentIndex(), so the logic's
        // own setSelection() doesn't call back into it.
        QObject::connect(combo, &QComboBox::activated, dialog,
                         [this, control] { notify(control, kSelectionChange); });
        // The mode buttons get their own row directly below the device list.
        if (entry.control == Controls::Device) {
            auto* modes = new QHBoxLayout;
            for (const auto& [id, text] : {std::pair{int(WindowedButton), "Windowed"},
                                           std::pair{int(FullscreenButton), "Full screen"}}) {
                // Both radio buttons have the dialog as parent, which makes Qt treat them as one
                // exclusive group.
                auto* radio = new QRadioButton(text, dialog);
                buttons_[id] = radio;
                modes->addWidget(radio);
                // clicked is not sent by setChecked(), so here too the logic hears only the user.
                QObject::connect(radio, &QRadioButton::clicked, dialog,
                                 [this, button = id] { notify(button, kButtonClicked); });
            }
            form->addRow("Mode", modes);
        }
    }
    auto* box = new QDialogButtonBox(dialog);
    for (const auto& [id, text] : {std::pair{int(OK), "OK"}, std::pair{int(Cancel), "Cancel"}}) {
        auto* push = box->addButton(text, id == OK ? QDialogButtonBox::AcceptRole
                                                   : QDialogButtonBox::RejectRole);
        buttons_[id] = push;
        // The logic decides when the dialog ends: the box's own accept and reject stay unused.
        QObject::disconnect(push, nullptr, box, nullptr);
        QObject::connect(push, &QPushButton::clicked, dialog,
                         [this, button = id] { notify(button, kButtonClicked); });
    }
    // Enter presses OK unless another button takes the key.
    qobject_cast<QPushButton*>(buttons_[OK])->setDefault(true);
    layout->addWidget(box);
}

QtDeviceSettingsControls::~QtDeviceSettingsControls() = default;

QComboBox* QtDeviceSettingsControls::list(int control) const {
    const auto found = lists_.find(control);
    return found == lists_.end() ? nullptr : found->second;
}

QAbstractButton* QtDeviceSettingsControls::button(int control) const {
    const auto found = buttons_.find(control);
    return found == buttons_.end() ? nullptr : found->second;
}

// Without a running logic the notification is dropped, such as a posted selection change that
// arrives after the run has ended.
void QtDeviceSettingsControls::notify(int control, int notification) {
    if (running_)
        running_->command(control, notification);
}

int QtDeviceSettingsControls::runModal(trelis::DeviceSettingsDialog& dialog) {
    // A dialog already running cannot be shown a second time.
    if (running_)
        return kResultFailed;
    // Set before initialize(), so that the logic is reachable from the start. Selection changes
    // that initialize() posts arrive once exec() runs the event loop.
    running_ = &dialog;
    dialog.initialize();
    const int result = dialog_->exec();
    running_ = nullptr;
    // The caller gets only OK or Cancel from a finished run; any other number counts as Cancel.
    return result == kResultOK || result == kResultCancel ? result : kResultCancel;
}

void QtDeviceSettingsControls::endDialog(int result) {
    // done() hides the dialog and makes exec() return the result. The widgets stay, so runModal()
    // can be called again.
    dialog_->done(result);
}

void QtDeviceSettingsControls::clearList(int control) {
    if (QComboBox* combo = list(control))
        combo->clear();
}

// The value travels as the item's data, in an integer wide enough for a pointer; itemValue() reads
// it back.
void QtDeviceSettingsControls::addItem(int control, const std::string& text, std::uintptr_t value) {
    if (QComboBox* combo = list(control))
        combo->addItem(QString::fromStdString(text), QVariant::fromValue<quintptr>(value));
}

int QtDeviceSettingsControls::itemCount(int control) const {
    const QComboBox* combo = list(control);
    return combo ? combo->count() : 0;
}

// The index may come straight from selection(), which is -1 for an empty list, so it is checked
// here. A result of 0 can mean no such item or a stored zero.
std::uintptr_t QtDeviceSettingsControls::itemValue(int control, int index) const {
    const QComboBox* combo = list(control);
    return combo && index >= 0 && index < combo->count() ? combo->itemData(index).value<quintptr>()
                                                         : 0;
}

// -1 means nothing is selected, the list is empty or the control is unknown.
int QtDeviceSettingsControls::selection(int control) const {
    const QComboBox* combo = list(control);
    return combo ? combo->currentIndex() : -1;
}

void QtDeviceSettingsControls::setSelection(int control, int index) {
    if (QComboBox* combo = list(control))
        combo->setCurrentIndex(index);
}

// The zero timer delivers the change from the event loop, after the current call has returned, so
// the logic is not re-entered halfway through its work. With the dialog as context, Qt cancels the
// call if the dialog is destroyed first.
void QtDeviceSettingsControls::postSelectionChange(int control) {
    QTimer::singleShot(0, dialog_.get(), [this, control] { notify(control, kSelectionChange); });
}

// Lists and buttons are both addressed by control number, so both maps are tried.
void QtDeviceSettingsControls::enable(int control, bool enabled) {
    if (QComboBox* combo = list(control))
        combo->setEnabled(enabled);
    if (QAbstractButton* push = button(control))
        push->setEnabled(enabled);
}

bool QtDeviceSettingsControls::isChecked(int control) const {
    const QAbstractButton* push = button(control);
    return push && push->isChecked();
}

void QtDeviceSettingsControls::setChecked(int control, bool checked) {
    QAbstractButton* push = button(control);
    if (!push)
        return;
    // A radio button of a group can be unchecked on its own, as the logic asks.
    const bool exclusive = push->autoExclusive();
    // Qt refuses to uncheck the checked button of an exclusive group. With the flag off the other
    // button isn't touched either: if Windowed is checked, checking Full screen leaves both on
    // until the logic unchecks Windowed.
    push->setAutoExclusive(false);
    push->setChecked(checked);
    push->setAutoExclusive(exclusive);
}

} // namespace tamblo
