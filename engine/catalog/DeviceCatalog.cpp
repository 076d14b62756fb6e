/*
 * Builds a tree of what the machine's Direct3D 9 devices can do, filtered by the application's
 * requirements: adapters, their device types, and for each device the workable pairings of display
 * format, back buffer format and windowed or full-screen mode. Control runs downwards from
 * enumerate, and each level fills a record before handing it to its parent. A record whose
 * essential lists stay empty is dropped, so an emptiness can travel up until a whole adapter
 * disappears. The build steps of one combination read lists filled by earlier steps, so their
 * order matters.
 */
#include "engine/catalog/DeviceCatalog.h"

#include "engine/catalog/FormatProperties.h"
#include "engine/catalog/VertexProcessing.h"
#include "platform/gpu/System.h"

#include <algorithm>
#include <new>

namespace trelis {

using namespace gpu;

namespace {

constexpr D3DDEVTYPE kDeviceTypes[] = {D3DDEVTYPE_HAL, D3DDEVTYPE_SW, D3DDEVTYPE_REF};

constexpr D3DFORMAT kBackBufferFormats[] = {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_A2R10G10B10,
                                            D3DFMT_R5G6B5,   D3DFMT_A1R5G5B5, D3DFMT_X1R5G5B5};

constexpr D3DFORMAT kDepthStencilFormats[] = {D3DFMT_D16,   D3DFMT_D15S1,   D3DFMT_D24X8,
                                              D3DFMT_D24S8, D3DFMT_D24X4S4, D3DFMT_D32};

constexpr std::uint32_t kPresentIntervals[] = {
    D3DPRESENT_INTERVAL_IMMEDIATE, D3DPRESENT_INTERVAL_DEFAULT, D3DPRESENT_INTERVAL_ONE,
    D3DPRESENT_INTERVAL_TWO,       D3DPRESENT_INTERVAL_THREE,   D3DPRESENT_INTERVAL_FOUR};

} // namespace

HRESULT DeviceCatalog::enumerate() {
    // Checked before anything is cleared, so a call without a system leaves the earlier catalog as
    // it was.
    if (!system_)
        return E_FAIL;
    try {
        adapters_.clear();
        allowedAdapterFormats_ = {D3DFMT_X8R8G8B8, D3DFMT_X1R5G5B5, D3DFMT_R5G6B5,
                                  D3DFMT_A2R10G10B10};

        const std::uint32_t adapterCount = system_->GetAdapterCount();
        // An adapter that ends up without devices is not stored, so a position in adapters_ is not
        // an ordinal: if adapter 0 is dropped, adapter 1 sits at position 0. Use adapterOrdinal
        // when calling the system.
        for (std::uint32_t ordinal = 0; ordinal < adapterCount; ++ordinal) {
            auto adapter = std::make_unique<AdapterRecord>();
            adapter->adapterOrdinal = ordinal;
            system_->GetAdapterIdentifier(ordinal, 0, &adapter->identifier);

            // Display formats with at least one mode that meets the requirements, each once, in
            // the order found. Only these are tried for devices, so the size limits also decide
            // which formats windowed combinations can have.
            std::vector<D3DFORMAT> adapterFormats;
            for (const D3DFORMAT format : allowedAdapterFormats_) {
                const std::uint32_t modeCount = system_->GetAdapterModeCount(ordinal, format);
                for (std::uint32_t index = 0; index < modeCount; ++index) {
                    D3DDISPLAYMODE mode;
                    system_->EnumAdapterModes(ordinal, format, index, &mode);
                    if (static_cast<std::int32_t>(mode.Width) <
                            requirements.minimumFullscreenWidth ||
                        static_cast<std::int32_t>(mode.Height) <
                            requirements.minimumFullscreenHeight ||
                        colorChannelBits(mode.Format) < requirements.minimumColorChannelBits)
                        continue;
                    adapter->displayModes.push_back(mode);
                    if (std::find(adapterFormats.begin(), adapterFormats.end(), mode.Format) ==
                        adapterFormats.end())
                        adapterFormats.push_back(mode.Format);
                }
            }

            enumerateDevices(*adapter, adapterFormats);
            if (!adapter->deviceRecords.empty())
                adapters_.push_back(std::move(adapter));
        }
    } catch (const std::bad_alloc&) {
        // Adapters completed before memory ran out remain in adapters_; the one being built is
        // released with its unique_ptr.
        return E_OUTOFMEMORY;
    }
    // Success means that the walk finished, not that something was found: adapters_ may be empty
    // here.
    return S_OK;
}

void DeviceCatalog::enumerateDevices(AdapterRecord& adapter,
                                     const std::vector<D3DFORMAT>& adapterFormats) {
    for (const D3DDEVTYPE type : kDeviceTypes) {
        auto device = std::make_unique<DeviceRecord>();
        device->adapterOrdinal = adapter.adapterOrdinal;
        device->deviceType = type;
        // A failure means this adapter does not offer the device type, which is normal and only
        // skips it. The caps read here are used later for vertex processing and present intervals.
        if (FAILED(system_->GetDeviceCaps(adapter.adapterOrdinal, type, &device->caps)))
            continue;

        enumerateCombinations(*device, adapterFormats);
        if (!device->formatCombinations.empty())
            adapter.deviceRecords.push_back(std::move(device));
    }
}

void DeviceCatalog::enumerateCombinations(DeviceRecord& device,
                                          const std::vector<D3DFORMAT>& adapterFormats) {
    for (const D3DFORMAT adapterFormat : adapterFormats) {
        for (const D3DFORMAT backBufferFormat : kBackBufferFormats) {
            // A minimum of 8 alpha bits leaves only A8R8G8B8 of the candidates; a minimum of 0
            // lets all six through.
            if (alphaChannelBits(backBufferFormat) < requirements.minimumAlphaChannelBits)
                continue;
            // Full-screen and windowed are separate combinations because support differs between
            // them. If both requires flags are set, neither is tried and the catalog comes out
            // empty.
            for (const bool windowed : {false, true}) {
                if (!windowed && requirements.requiresWindowed)
                    continue;
                if (windowed && requirements.requiresFullscreen)
                    continue;
                if (FAILED(system_->CheckDeviceType(device.adapterOrdinal, device.deviceType,
                                                    adapterFormat, backBufferFormat, windowed)))
                    continue;

                auto combination = std::make_unique<FormatCombination>();
                combination->adapterOrdinal = device.adapterOrdinal;
                combination->deviceType = device.deviceType;
                combination->adapterFormat = adapterFormat;
                combination->backBufferFormat = backBufferFormat;
                combination->windowed = windowed;

                // Without a depth buffer the list stays empty and the combination is still kept,
                // so an empty list is a reason to drop it only inside this branch.
                if (requirements.usesDepthBuffer) {
                    buildDepthStencilFormats(*combination);
                    if (combination->depthStencilFormats.empty())
                        continue;
                }
                buildMultiSampleTypes(*combination);
                if (combination->multiSampleTypes.empty())
                    continue;
                // Needs both the depth-stencil and the multisample lists complete, as it tests
                // their pairs.
                buildConflicts(*combination);
                buildVertexProcessingTypes(device, *combination);
                if (combination->vertexProcessingTypes.empty())
                    continue;
                // No emptiness check follows, because the default interval is accepted for every
                // combination.
                buildPresentIntervals(device, *combination);

                device.formatCombinations.push_back(std::move(combination));
            }
        }
    }
}

void DeviceCatalog::buildDepthStencilFormats(FormatCombination& combination) const {
    for (const D3DFORMAT candidate : kDepthStencilFormats) {
        if (depthBits(candidate) < requirements.minimumDepthBits)
            continue;
        if (stencilBits(candidate) < requirements.minimumStencilBits)
            continue;
        if (FAILED(system_->CheckDeviceFormat(combination.adapterOrdinal, combination.deviceType,
                                              combination.adapterFormat, D3DUSAGE_DEPTHSTENCIL,
                                              D3DRTYPE_SURFACE, candidate)))
            continue;
        // The check above covers the format as a depth-stencil surface under this display format;
        // this one covers its use together with the back buffer format.
        if (FAILED(system_->CheckDepthStencilMatch(
                combination.adapterOrdinal, combination.deviceType, combination.adapterFormat,
                combination.backBufferFormat, candidate)))
            continue;
        combination.depthStencilFormats.push_back(candidate);
    }
}

void DeviceCatalog::buildMultiSampleTypes(FormatCombination& combination) const {
    // The enumeration is contiguous, so counting from none (0) to 16 samples visits each value,
    // the non-maskable type (1) included.
    for (std::uint32_t type = D3DMULTISAMPLE_NONE; type <= D3DMULTISAMPLE_16_SAMPLES; ++type) {
        std::uint32_t qualities = 0;
        const auto multiSample = static_cast<D3DMULTISAMPLE_TYPE>(type);
        if (SUCCEEDED(system_->CheckDeviceMultiSampleType(
                combination.adapterOrdinal, combination.deviceType, combination.backBufferFormat,
                combination.windowed, multiSample, &qualities))) {
            combination.multiSampleTypes.push_back(multiSample);
            // Pushed in step with the type, so entry i of both lists belongs together. The number
            // is a count of levels: 4 means that qualities 0 to 3 can be asked for.
            combination.multiSampleQualities.push_back(qualities);
        }
    }
}

// The types were tested against the back buffer format only, and a depth surface must support the
// same type. Failing pairs are recorded instead of removing either side, since each may still work
// with another partner.
void DeviceCatalog::buildConflicts(FormatCombination& combination) const {
    for (const D3DFORMAT depthStencil : combination.depthStencilFormats) {
        for (const D3DMULTISAMPLE_TYPE type : combination.multiSampleTypes) {
            if (FAILED(system_->CheckDeviceMultiSampleType(combination.adapterOrdinal,
                                                           combination.deviceType, depthStencil,
                                                           combination.windowed, type, nullptr)))
                combination.conflicts.push_back({depthStencil, type});
        }
    }
}

void DeviceCatalog::buildVertexProcessingTypes(const DeviceRecord& device,
                                               FormatCombination& combination) const {
    // Without a callback every type is accepted. A callback that refuses all the types offered
    // leaves the list empty, which drops the combination.
    auto offer = [&](std::uint32_t type) {
        if (!acceptDevice_ || acceptDevice_(device.caps, type, combination.backBufferFormat))
            combination.vertexProcessingTypes.push_back(type);
    };
    // Pure, hardware and mixed processing all depend on hardware transform and lighting; without
    // that bit software is the only type offered. With it, software still comes last in the list.
    if (device.caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT) {
        if (device.caps.DevCaps & D3DDEVCAPS_PUREDEVICE)
            offer(PURE_HARDWARE_VP);
        offer(HARDWARE_VP);
        if (requirements.usesMixedVertexProcessing)
            offer(MIXED_VP);
    }
    offer(SOFTWARE_VP);
}

void DeviceCatalog::buildPresentIntervals(const DeviceRecord& device,
                                          FormatCombination& combination) const {
    for (const std::uint32_t interval : kPresentIntervals) {
        // Direct3D 9 allows intervals of two or more only in full-screen mode.
        if (combination.windowed &&
            (interval == D3DPRESENT_INTERVAL_TWO || interval == D3DPRESENT_INTERVAL_THREE ||
             interval == D3DPRESENT_INTERVAL_FOUR))
            continue;
        // The default interval is 0, so the mask test could never accept it and it needs its own
        // case. Caps with only the immediate and one bits give immediate, default, one.
        if (interval == D3DPRESENT_INTERVAL_DEFAULT ||
            (device.caps.PresentationIntervals & interval))
            combination.presentIntervals.push_back(interval);
    }
}

} // namespace trelis
