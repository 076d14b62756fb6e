/*
 * Drives the device settings dialog as a chain of dependent lists. Filling a list selects an entry
 * and posts a selection change; command() passes it to the handler, which stores the choice and
 * fills the lists below. The chain runs from adapter to device, window mode and adapter format,
 * then to resolution with refresh rate on one side and to back buffer format on the other. The
 * back buffer format decides the depth, vertex processing and present interval lists, and depth
 * leads on to multisample type and quality. Handlers write straight into settings_.
 */
#include "engine/dialog/DeviceSettingsDialog.h"

#include "engine/catalog/DeviceCatalog.h"
#include "engine/catalog/DeviceNames.h"
#include "engine/dialog/DeviceSettingsControls.h"

#include <algorithm>

namespace trelis {

using Controls = DeviceSettingsControls;

namespace {

// List items carry the record's address as their value; selectedAdapter() and selectedDevice()
// turn it back into a pointer.
std::uintptr_t valueOf(const void* record) {
    return reinterpret_cast<std::uintptr_t>(record);
}

// Packs the height into bits 16 to 31 and the width into the low 16 bits: 800 x 600 becomes 600 *
// 65536 + 800 = 39322400. resolutionChosen() unpacks it the same way.
std::uintptr_t resolutionValue(std::uint32_t width, std::uint32_t height) {
    return (static_cast<std::uintptr_t>(height & 0xFFFFu) << 16) | (width & 0xFFFFu);
}

std::string resolutionText(std::uint32_t width, std::uint32_t height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

// A rate of 0 is Direct3D's value for the adapter's default rate, so it is shown as text instead
// of "0 Hz".
std::string refreshText(std::uint32_t rate, const char* defaultText) {
    return rate == 0 ? std::string(defaultText) : std::to_string(rate) + " Hz";
}

std::string adapterText(const AdapterRecord& adapter) {
    const std::string description(adapter.identifier.Description);
    return description.substr(0, 511);
}

} // namespace

DeviceSettingsDialog::DeviceSettingsDialog(const DeviceCatalog& catalog,
                                           const DeviceSettings& settings)
    : catalog_(catalog), settings_(settings) {}

int DeviceSettingsDialog::run(DeviceSettingsControls& controls) {
    // The handlers use controls_ without a check, so initialize() and command() may run only while
    // runModal() is active.
    controls_ = &controls;
    const int result = controls.runModal(*this);
    controls_ = nullptr;
    return result;
}

void DeviceSettingsDialog::initialize() {
    controls_->clearList(Controls::Adapter);
    std::uintptr_t current = 0;
    // The adapter is matched by the ordinal in the chosen combination. Without a combination or a
    // match, current stays 0 and selectValue() falls back to the first adapter.
    const FormatCombination* combination = settings_.current().combination;
    for (const auto& adapter : catalog_.adapters()) {
        controls_->addItem(Controls::Adapter, adapterText(*adapter), valueOf(adapter.get()));
        if (combination && adapter->adapterOrdinal == combination->adapterOrdinal)
            current = valueOf(adapter.get());
    }
    selectValue(Controls::Adapter, current);
}

void DeviceSettingsDialog::command(int control, int notification) {
    // The buttons act on whatever notification they send; lists are handled further down and react
    // to a selection change alone.
    switch (control) {
    case Controls::OK:
        controls_->endDialog(Controls::kResultOK);
        return;
    case Controls::Cancel:
        // Cancelling does not undo the edits already made in settings_. The result code is what
        // tells the caller whether to use them.
        controls_->endDialog(Controls::kResultCancel);
        return;
    case Controls::WindowedButton:
    case Controls::FullscreenButton:
        modeButtonClicked();
        return;
    default:
        break;
    }
    if (notification != Controls::kSelectionChange)
        return;
    switch (control) {
    case Controls::Adapter:
        adapterChosen();
        break;
    case Controls::Device:
        deviceChosen();
        break;
    case Controls::AdapterFormat:
        adapterFormatChosen();
        break;
    case Controls::Resolution:
        resolutionChosen();
        break;
    case Controls::RefreshRate:
        refreshRateChosen();
        break;
    case Controls::BackBufferFormat:
        backBufferFormatChosen();
        break;
    case Controls::DepthStencilFormat:
        depthStencilFormatChosen();
        break;
    case Controls::MultiSampleType:
        multiSampleTypeChosen();
        break;
    case Controls::MultiSampleQuality:
        // Quality, vertex processing and present interval end the chain: the value is stored and
        // no other list depends on it.
        settings_.current().multiSampleQuality = static_cast<std::uint32_t>(selectedValue(control));
        break;
    case Controls::VertexProcessing:
        settings_.current().vertexProcessing = static_cast<std::uint32_t>(selectedValue(control));
        break;
    case Controls::PresentInterval:
        settings_.current().presentInterval = static_cast<std::uint32_t>(selectedValue(control));
        break;
    default:
        break;
    }
}

void DeviceSettingsDialog::adapterChosen() {
    const AdapterRecord* adapter = selectedAdapter();
    if (!adapter)
        return;
    DeviceModeSettings& block = settings_.current();
    block.adapter = adapter;
    controls_->clearList(Controls::Device);
    std::uintptr_t current = 0;
    for (const auto& device : adapter->deviceRecords) {
        controls_->addItem(Controls::Device, deviceTypeName(device->deviceType),
                           valueOf(device.get()));
        // Compares the type and not the record, because block.device may still point into the
        // previous adapter. Moving from one adapter's HAL device to another adapter thus selects
        // HAL there too, if it has one.
        if (block.device && device->deviceType == block.device->deviceType)
            current = valueOf(device.get());
    }
    selectValue(Controls::Device, current);
}

void DeviceSettingsDialog::deviceChosen() {
    const DeviceRecord* device = selectedDevice();
    if (!device)
        return;
    settings_.current().device = device;
    const auto& combinations = device->formatCombinations;
    const bool hasWindowed =
        std::any_of(combinations.begin(), combinations.end(),
                    [](const auto& combination) { return combination->windowed; });
    const bool hasFullscreen =
        std::any_of(combinations.begin(), combinations.end(),
                    [](const auto& combination) { return !combination->windowed; });
    controls_->enable(Controls::WindowedButton, hasWindowed);
    controls_->enable(Controls::FullscreenButton, hasFullscreen);
    // A device without windowed combinations forces full-screen, whatever mode was in use before.
    const bool fullscreen =
        settings_.fullscreenIndex == DeviceSettings::kFullscreen || !hasWindowed;
    controls_->setChecked(Controls::FullscreenButton, fullscreen);
    controls_->setChecked(Controls::WindowedButton, !fullscreen);
    // Called directly so that the dependent lists are refilled for the new device even when the
    // mode stays the same.
    modeButtonClicked();
}

void DeviceSettingsDialog::modeButtonClicked() {
    const AdapterRecord* adapter = selectedAdapter();
    const DeviceRecord* device = selectedDevice();
    if (controls_->isChecked(Controls::WindowedButton)) {
        settings_.fullscreenIndex = DeviceSettings::kWindowed;
        DeviceModeSettings& block = settings_.modes[0];
        // Adapter and device are stored again because they may have been changed while the other
        // block was current. The other block keeps its own choices for when the user switches
        // back.
        block.adapter = adapter;
        block.device = device;
        const gpu::D3DDISPLAYMODE& mode = block.displayMode;
        // A windowed device uses the display mode held in the block, so the three lists show it as
        // a single disabled entry. Selecting that entry still posts a change, and the one for the
        // adapter format is what fills the back buffer list.
        setSingleDisabled(Controls::AdapterFormat, formatName(mode.Format, true), mode.Format);
        setSingleDisabled(Controls::Resolution, resolutionText(mode.Width, mode.Height),
                          resolutionValue(mode.Width, mode.Height));
        setSingleDisabled(Controls::RefreshRate, refreshText(mode.RefreshRate, "Default rate"),
                          mode.RefreshRate);
        return;
    }
    settings_.fullscreenIndex = DeviceSettings::kFullscreen;
    DeviceModeSettings& block = settings_.modes[1];
    block.adapter = adapter;
    block.device = device;
    controls_->clearList(Controls::AdapterFormat);
    if (device) {
        for (const auto& combination : device->formatCombinations)
            addDistinct(Controls::AdapterFormat, formatName(combination->adapterFormat, true),
                        combination->adapterFormat);
    }
    controls_->enable(Controls::AdapterFormat, true);
    // Tries to keep the format last used full-screen; otherwise the first one is selected and its
    // handler stores it.
    selectValue(Controls::AdapterFormat, block.displayMode.Format);
    controls_->enable(Controls::Resolution, true);
    controls_->enable(Controls::RefreshRate, true);
}

void DeviceSettingsDialog::adapterFormatChosen() {
    DeviceModeSettings& block = settings_.current();
    const auto format = static_cast<gpu::D3DFORMAT>(selectedValue(Controls::AdapterFormat));
    // In windowed mode the format list merely mirrors displayMode, so neither the mode nor the
    // resolution list is touched.
    if (!windowed()) {
        block.displayMode.Format = format;
        controls_->clearList(Controls::Resolution);
        if (const AdapterRecord* adapter = selectedAdapter()) {
            // Modes that differ only in refresh rate collapse into one entry: 800 x 600 at 60 Hz
            // and at 75 Hz gives a single "800 x 600".
            for (const gpu::D3DDISPLAYMODE& mode : adapter->displayModes)
                if (mode.Format == format)
                    addDistinct(Controls::Resolution, resolutionText(mode.Width, mode.Height),
                                resolutionValue(mode.Width, mode.Height));
        }
        selectValue(Controls::Resolution,
                    resolutionValue(block.displayMode.Width, block.displayMode.Height));
    }
    controls_->clearList(Controls::BackBufferFormat);
    if (const DeviceRecord* device = selectedDevice()) {
        for (const auto& combination : device->formatCombinations)
            if (combination->windowed == windowed() &&
                combination->adapterFormat == block.displayMode.Format)
                addDistinct(Controls::BackBufferFormat,
                            formatName(combination->backBufferFormat, true),
                            combination->backBufferFormat);
    }
    // With no combination chosen yet D3DFMT_UNKNOWN is looked up, and if the list lacks it the
    // first entry is taken.
    selectValue(Controls::BackBufferFormat,
                block.combination ? block.combination->backBufferFormat : gpu::D3DFMT_UNKNOWN);
}

void DeviceSettingsDialog::resolutionChosen() {
    if (windowed())
        return;
    DeviceModeSettings& block = settings_.current();
    const std::uintptr_t value = selectedValue(Controls::Resolution);
    // Reverses resolutionValue(): 39322400 gives width 800 from the low half and height 600 from
    // the high half.
    block.displayMode.Width = static_cast<std::uint32_t>(value & 0xFFFFu);
    block.displayMode.Height = static_cast<std::uint32_t>((value >> 16) & 0xFFFFu);
    controls_->clearList(Controls::RefreshRate);
    if (const AdapterRecord* adapter = selectedAdapter()) {
        // Relies on adapterFormatChosen() having stored the format already, since rates are listed
        // for the exact format and size.
        for (const gpu::D3DDISPLAYMODE& mode : adapter->displayModes)
            if (mode.Format == block.displayMode.Format && mode.Width == block.displayMode.Width &&
                mode.Height == block.displayMode.Height)
                addDistinct(Controls::RefreshRate, refreshText(mode.RefreshRate, "Default Rate"),
                            mode.RefreshRate);
    }
    selectValue(Controls::RefreshRate, block.displayMode.RefreshRate);
}

void DeviceSettingsDialog::refreshRateChosen() {
    // The disabled windowed entry came from displayMode itself, so there is nothing to store.
    if (windowed())
        return;
    settings_.current().displayMode.RefreshRate =
        static_cast<std::uint32_t>(selectedValue(Controls::RefreshRate));
}

void DeviceSettingsDialog::backBufferFormatChosen() {
    DeviceModeSettings& block = settings_.current();
    const DeviceRecord* device = selectedDevice();
    if (!device)
        return;
    const auto adapterFormat = static_cast<gpu::D3DFORMAT>(selectedValue(Controls::AdapterFormat));
    const auto backBufferFormat =
        static_cast<gpu::D3DFORMAT>(selectedValue(Controls::BackBufferFormat));
    const FormatCombination* found = nullptr;
    for (const auto& combination : device->formatCombinations)
        if (combination->windowed == windowed() && combination->adapterFormat == adapterFormat &&
            combination->backBufferFormat == backBufferFormat) {
            found = combination.get();
            break;
        }
    // Without a matching combination the previous one and its option lists stay as they are.
    if (!found)
        return;
    // Must be stored before the depth list is filled, because the handlers for depth format and
    // multisample type read block.combination.
    block.combination = found;

    if (catalog_.requirements.usesDepthBuffer) {
        controls_->clearList(Controls::DepthStencilFormat);
        for (const gpu::D3DFORMAT format : found->depthStencilFormats)
            controls_->addItem(Controls::DepthStencilFormat, formatName(format, true), format);
        controls_->enable(Controls::DepthStencilFormat, true);
        selectValue(Controls::DepthStencilFormat, block.depthStencilFormat);
    } else {
        // The placeholder also posts a selection change. Without it depthStencilFormatChosen()
        // would not run and the multisample lists would not be filled.
        setSingleDisabled(Controls::DepthStencilFormat, "(not used)", 0);
    }

    controls_->clearList(Controls::VertexProcessing);
    for (const std::uint32_t type : found->vertexProcessingTypes)
        controls_->addItem(Controls::VertexProcessing, vertexProcessingName(type), type);
    // If the combination lacks the stored type, the first one is selected, and the posted change
    // writes it back to the settings.
    selectValue(Controls::VertexProcessing, block.vertexProcessing);

    controls_->clearList(Controls::PresentInterval);
    for (const std::uint32_t interval : found->presentIntervals)
        controls_->addItem(Controls::PresentInterval, presentIntervalName(interval), interval);
    selectValue(Controls::PresentInterval, block.presentInterval);
}

void DeviceSettingsDialog::depthStencilFormatChosen() {
    DeviceModeSettings& block = settings_.current();
    if (!block.combination)
        return;
    const auto depthStencil =
        static_cast<gpu::D3DFORMAT>(selectedValue(Controls::DepthStencilFormat));
    // Without a depth buffer the list holds the placeholder with value 0, which must not overwrite
    // the stored format.
    if (catalog_.requirements.usesDepthBuffer)
        block.depthStencilFormat = depthStencil;
    const FormatCombination& combination = *block.combination;
    controls_->clearList(Controls::MultiSampleType);
    for (const gpu::D3DMULTISAMPLE_TYPE type : combination.multiSampleTypes) {
        // Leaves out types that cannot go with the chosen depth format: with D24S8 selected and a
        // conflict of D24S8 and 4 samples, "4 samples" is not offered.
        const FormatCombination::Conflict pair{depthStencil, type};
        if (std::find(combination.conflicts.begin(), combination.conflicts.end(), pair) !=
            combination.conflicts.end())
            continue;
        controls_->addItem(Controls::MultiSampleType, multiSampleName(type), type);
    }
    selectValue(Controls::MultiSampleType, block.multiSampleType);
}

void DeviceSettingsDialog::multiSampleTypeChosen() {
    DeviceModeSettings& block = settings_.current();
    if (!block.combination)
        return;
    const FormatCombination& combination = *block.combination;
    block.multiSampleType =
        static_cast<gpu::D3DMULTISAMPLE_TYPE>(selectedValue(Controls::MultiSampleType));
    std::uint32_t qualities = 0;
    // Types and quality counts are parallel lists, so the index of the type finds its count. A
    // type that is not in the list leaves the count at 0.
    for (std::size_t index = 0; index < combination.multiSampleTypes.size(); ++index)
        if (combination.multiSampleTypes[index] == block.multiSampleType)
            qualities = combination.multiSampleQualities[index];
    controls_->clearList(Controls::MultiSampleQuality);
    // The count is an exclusive upper bound: 3 levels give the entries 0, 1 and 2. With 0 levels
    // the list stays empty and the stored quality is unchanged.
    for (std::uint32_t quality = 0; quality < qualities; ++quality)
        controls_->addItem(Controls::MultiSampleQuality, std::to_string(quality), quality);
    selectValue(Controls::MultiSampleQuality, block.multiSampleQuality);
}

void DeviceSettingsDialog::addDistinct(int list, const std::string& text, std::uintptr_t value) {
    // Duplicates are recognised by value, not by text. The list itself is the record of what was
    // added, so it must be cleared before a refill.
    for (int index = 0; index < controls_->itemCount(list); ++index)
        if (controls_->itemValue(list, index) == value)
            return;
    controls_->addItem(list, text, value);
}

void DeviceSettingsDialog::selectValue(int list, std::uintptr_t value) {
    const int count = controls_->itemCount(list);
    // An empty list gets no selection and posts nothing, so the chain of handlers stops here.
    if (count == 0)
        return;
    // The first entry is the fallback: looking for 85 among 0, 60 and 75 selects index 0.
    int chosen = 0;
    for (int index = 0; index < count; ++index)
        if (controls_->itemValue(list, index) == value) {
            chosen = index;
            break;
        }
    controls_->setSelection(list, chosen);
    // setSelection() does not notify, so the change is posted explicitly, even if the same entry
    // was selected before. It comes after the selection because the handler reads the list's
    // current entry.
    controls_->postSelectionChange(list);
}

void DeviceSettingsDialog::setSingleDisabled(int list, const std::string& text,
                                             std::uintptr_t value) {
    controls_->clearList(list);
    controls_->addItem(list, text, value);
    controls_->enable(list, false);
    selectValue(list, value);
}

std::uintptr_t DeviceSettingsDialog::selectedValue(int list) const {
    const int index = controls_->selection(list);
    // No selection reads as 0, which the record lookups below turn into a null pointer and their
    // callers test for.
    return index < 0 ? 0 : controls_->itemValue(list, index);
}

const AdapterRecord* DeviceSettingsDialog::selectedAdapter() const {
    // The pointer is good as long as the catalog keeps the record, so the catalog must not be
    // rebuilt while the dialog runs.
    return reinterpret_cast<const AdapterRecord*>(selectedValue(Controls::Adapter));
}

const DeviceRecord* DeviceSettingsDialog::selectedDevice() const {
    return reinterpret_cast<const DeviceRecord*>(selectedValue(Controls::Device));
}

} // namespace trelis
