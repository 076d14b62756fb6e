/*
 * Answers capability queries from the adapter catalog and creates devices from the same data.
 * Calls that return an HRESULT share one path: begin opens the record, an injected result ends the
 * call early, the arguments are checked, and finish closes it with the result. The two count
 * methods use note instead and take no injected result. Where a device type is asked for, an
 * unknown adapter is an invalid call, while a known adapter without that type is "not available".
 * CreateDevice tests its flags against the same capsOf result that GetDeviceCaps hands out.
 */
#include "platform/gpu/recording/RecordingSystem.h"

#include "platform/gpu/AdapterIdentifier.h"
#include "platform/gpu/DisplayModes.h"
#include "platform/gpu/recording/PresentParameters.h"
#include "platform/gpu/recording/RecordingDevice.h"

namespace gpu::recording {
namespace {

// The vertex processing asked for, against what the caps offer.
bool behaviourFits(std::uint32_t flags, const D3DCAPS9& caps) {
    const std::uint32_t processing =
        flags & (D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_HARDWARE_VERTEXPROCESSING |
                 D3DCREATE_MIXED_VERTEXPROCESSING);
    // One processing flag must be set, and no more. No flag leaves 0, and software with hardware
    // gives 0x20 | 0x40 = 0x60; neither equals a single flag, so both are refused.
    if (processing != D3DCREATE_SOFTWARE_VERTEXPROCESSING &&
        processing != D3DCREATE_HARDWARE_VERTEXPROCESSING &&
        processing != D3DCREATE_MIXED_VERTEXPROCESSING) {
        return false;
    }
    const bool hardwareTransform = (caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT) != 0;
    // Software processing passes whatever the caps say; hardware and mixed both need the
    // transform-and-lighting bit.
    if (processing != D3DCREATE_SOFTWARE_VERTEXPROCESSING && !hardwareTransform) {
        return false;
    }
    // A pure device goes with hardware processing only, so pure with mixed is refused even when
    // the caps offer pure devices.
    if ((flags & D3DCREATE_PUREDEVICE) != 0) {
        return processing == D3DCREATE_HARDWARE_VERTEXPROCESSING &&
               (caps.DevCaps & D3DDEVCAPS_PUREDEVICE) != 0;
    }
    return true;
}

} // namespace

RecordingSystem::RecordingSystem(std::shared_ptr<Recorder> recorder)
    : TrackedObject(std::move(recorder), "System") {}

// The result points into the catalog's adapter list and is not the caller's to free. With two
// adapters, ordinals 0 and 1 find an entry and 2 gives null.
const AdapterConfig* RecordingSystem::adapter(std::uint32_t ordinal) const {
    const auto& adapters = recorder().catalog().adapters;
    return ordinal < adapters.size() ? &adapters[ordinal] : nullptr;
}

// Null covers two cases, an unknown adapter and a type the adapter lacks. Callers that must report
// them differently test adapter() first.
const DeviceTypeConfig* RecordingSystem::deviceType(std::uint32_t ordinal, D3DDEVTYPE type) const {
    const AdapterConfig* a = adapter(ordinal);
    return a ? a->find(type) : nullptr;
}

// An unknown adapter gives an empty list, so its mode count is 0 and enumeration refuses every
// index.
std::vector<D3DDISPLAYMODE> RecordingSystem::modes(std::uint32_t ordinal, D3DFORMAT format) const {
    const AdapterConfig* a = adapter(ordinal);
    return a ? modesInFormat(a->modes, format) : std::vector<D3DDISPLAYMODE>{};
}

// Works on a copy, so the catalog entry stays as configured. The type and ordinal replace whatever
// the stored caps held, but the null-reference bit is only added: stored caps that already have it
// keep it when nullReference is false.
D3DCAPS9 RecordingSystem::capsOf(std::uint32_t adapter, const DeviceTypeConfig& device) {
    D3DCAPS9 caps = device.caps;
    caps.DeviceType = device.type;
    caps.AdapterOrdinal = adapter;
    if (device.nullReference) {
        caps.PrimitiveMiscCaps |= D3DPMISCCAPS_NULLREFERENCE;
    }
    return caps;
}

std::uint32_t RecordingSystem::GetAdapterCount() {
    const auto count = static_cast<std::uint32_t>(recorder().catalog().adapters.size());
    // The count takes the place of a result code in the record, hence the cast.
    note("GetAdapterCount", static_cast<HRESULT>(count));
    return count;
}

HRESULT RecordingSystem::GetAdapterIdentifier(std::uint32_t ordinal, std::uint32_t flags,
                                              D3DADAPTER_IDENTIFIER9* identifier) {
    auto call = begin("GetAdapterIdentifier", ordinal, Hex{flags});
    if (call.injected()) {
        return call.injectedResult();
    }
    const AdapterConfig* a = adapter(ordinal);
    // The ordinal becomes part of the last argument below, "recording1" for adapter 1, so adapters
    // with the same driver and description still differ.
    if (!a || !identifier) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    *identifier =
        adapterIdentifier(a->driver, a->description, "recording" + std::to_string(ordinal));
    return call.finish(D3D_OK);
}

std::uint32_t RecordingSystem::GetAdapterModeCount(std::uint32_t ordinal, D3DFORMAT format) {
    const auto count = static_cast<std::uint32_t>(modes(ordinal, format).size());
    note("GetAdapterModeCount", static_cast<HRESULT>(count), ordinal, format);
    return count;
}

HRESULT RecordingSystem::EnumAdapterModes(std::uint32_t ordinal, D3DFORMAT format,
                                          std::uint32_t mode, D3DDISPLAYMODE* displayMode) {
    auto call = begin("EnumAdapterModes", ordinal, format, mode);
    if (call.injected()) {
        return call.injectedResult();
    }
    // Built by the same lookup as the mode count, so a list of three accepts indexes 0 to 2 and an
    // empty list accepts none.
    const std::vector<D3DDISPLAYMODE> list = modes(ordinal, format);
    if (!displayMode || mode >= list.size()) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    *displayMode = list[mode];
    return call.finish(D3D_OK);
}

HRESULT RecordingSystem::GetAdapterDisplayMode(std::uint32_t ordinal, D3DDISPLAYMODE* mode) {
    auto call = begin("GetAdapterDisplayMode", ordinal);
    if (call.injected()) {
        return call.injectedResult();
    }
    const AdapterConfig* a = adapter(ordinal);
    if (!a || !mode) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    *mode = a->desktopMode;
    return call.finish(D3D_OK);
}

HRESULT RecordingSystem::CheckDeviceType(std::uint32_t ordinal, D3DDEVTYPE type,
                                         D3DFORMAT adapterFormat, D3DFORMAT backBufferFormat,
                                         bool windowed) {
    auto call = begin("CheckDeviceType", ordinal, type, adapterFormat, backBufferFormat, windowed);
    if (call.injected()) {
        return call.injectedResult();
    }
    if (!adapter(ordinal)) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    const DeviceTypeConfig* d = deviceType(ordinal, type);
    // The test of d guards the call through it and turns a missing device type into "not
    // available".
    const bool ok = d && d->supportsSwapChain(adapterFormat, backBufferFormat, windowed);
    return call.finish(ok ? D3D_OK : D3DERR_NOTAVAILABLE);
}

HRESULT RecordingSystem::CheckDeviceFormat(std::uint32_t ordinal, D3DDEVTYPE type,
                                           D3DFORMAT adapterFormat, std::uint32_t usage,
                                           D3DRESOURCETYPE resourceType, D3DFORMAT checkFormat) {
    auto call = begin("CheckDeviceFormat", ordinal, type, adapterFormat, Hex{usage}, resourceType,
                      checkFormat);
    if (call.injected()) {
        return call.injectedResult();
    }
    if (!adapter(ordinal)) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    const DeviceTypeConfig* d = deviceType(ordinal, type);
    // The answer rests on resource type, format and usage; adapterFormat is only recorded.
    const bool ok = d && d->supportsResource(resourceType, checkFormat, usage);
    return call.finish(ok ? D3D_OK : D3DERR_NOTAVAILABLE);
}

HRESULT RecordingSystem::CheckDeviceMultiSampleType(std::uint32_t ordinal, D3DDEVTYPE type,
                                                    D3DFORMAT surfaceFormat, bool windowed,
                                                    D3DMULTISAMPLE_TYPE multiSampleType,
                                                    std::uint32_t* qualityLevels) {
    auto call = begin("CheckDeviceMultiSampleType", ordinal, type, surfaceFormat, windowed,
                      multiSampleType);
    // Cleared before the injected result is looked at, so the caller reads 0 after every failure,
    // injected or not.
    if (qualityLevels) {
        *qualityLevels = 0;
    }
    if (call.injected()) {
        return call.injectedResult();
    }
    // A type above 16 samples is an invalid call. One within range that the device does not offer
    // yields zero levels and ends as "not available" further down.
    if (!adapter(ordinal) || multiSampleType > D3DMULTISAMPLE_16_SAMPLES) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    const DeviceTypeConfig* d = deviceType(ordinal, type);
    const std::uint32_t levels =
        d ? d->multiSampleQualityLevels(surfaceFormat, multiSampleType) : 0;
    if (levels == 0) {
        return call.finish(D3DERR_NOTAVAILABLE);
    }
    if (qualityLevels) {
        *qualityLevels = levels;
    }
    return call.finish(D3D_OK);
}

HRESULT RecordingSystem::CheckDepthStencilMatch(std::uint32_t ordinal, D3DDEVTYPE type,
                                                D3DFORMAT adapterFormat,
                                                D3DFORMAT renderTargetFormat,
                                                D3DFORMAT depthStencilFormat) {
    auto call = begin("CheckDepthStencilMatch", ordinal, type, adapterFormat, renderTargetFormat,
                      depthStencilFormat);
    if (call.injected()) {
        return call.injectedResult();
    }
    if (!adapter(ordinal)) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    const DeviceTypeConfig* d = deviceType(ordinal, type);
    const bool ok = d && d->matchesDepthStencil(renderTargetFormat, depthStencilFormat);
    return call.finish(ok ? D3D_OK : D3DERR_NOTAVAILABLE);
}

HRESULT RecordingSystem::GetDeviceCaps(std::uint32_t ordinal, D3DDEVTYPE type, D3DCAPS9* caps) {
    auto call = begin("GetDeviceCaps", ordinal, type);
    if (call.injected()) {
        return call.injectedResult();
    }
    // A null caps pointer is reported before a missing device type, so it gives an invalid call
    // even when the type is absent too.
    if (!adapter(ordinal) || !caps) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    const DeviceTypeConfig* d = deviceType(ordinal, type);
    if (!d) {
        return call.finish(D3DERR_NOTAVAILABLE);
    }
    *caps = capsOf(ordinal, *d);
    return call.finish(D3D_OK);
}

HRESULT RecordingSystem::CreateDevice(std::uint32_t ordinal, D3DDEVTYPE type,
                                      os::Window* focusWindow, std::uint32_t behaviorFlags,
                                      D3DPRESENT_PARAMETERS* parameters, gpu::Device** device) {
    auto call = begin("CreateDevice", ordinal, type, focusWindow, Hex{behaviorFlags},
                      static_cast<const D3DPRESENT_PARAMETERS*>(parameters));
    // The pointers are checked before the injected result, unlike in the queries, because *device
    // has to be cleared first. An injected failure then still leaves the caller with a null
    // device.
    if (!device || !parameters) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    *device = nullptr;
    if (call.injected()) {
        return call.injectedResult();
    }
    const AdapterConfig* a = adapter(ordinal);
    if (!a) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    const DeviceTypeConfig* d = a->find(type);
    if (!d) {
        return call.finish(D3DERR_NOTAVAILABLE);
    }
    // Tested against the finished caps from capsOf, not the raw catalog entry, to agree with what
    // GetDeviceCaps reports.
    if (!behaviourFits(behaviorFlags, capsOf(ordinal, *d))) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    // Completed on a copy, so a refusal leaves the caller's parameters as they were; the filled-in
    // values are written back only after the check succeeds.
    D3DPRESENT_PARAMETERS completed = *parameters;
    const HRESULT checked = completePresentParameters(completed, focusWindow, *a, *d);
    if (FAILED(checked)) {
        return call.finish(checked);
    }
    *parameters = completed;
    auto* made = new RecordingDevice(*this, ordinal, *d, focusWindow, behaviorFlags, completed);
    // This reference belongs to the caller, who gives it up with Release.
    made->addReference();
    *device = made;
    return call.finish(D3D_OK);
}

} // namespace gpu::recording
