/*
 * Joins the gpu::System interface to TrackedObject, which supplies the reference counting and
 * recording helpers. The public queries share private lookups that turn an ordinal into catalog
 * data and answer a bad ordinal with null or an empty list, leaving the choice of error code to
 * the caller. The class has no data members of its own, so it imposes no order on the queries.
 */
#pragma once

#include "platform/gpu/System.h"
#include "platform/gpu/recording/TrackedObject.h"

namespace gpu::recording {

// The system of the recording backend: answers adapter, mode, format and caps
// queries from the catalog and makes recording devices.
class RecordingSystem final : public gpu::System, public TrackedObject {
public:
    // The recorder supplies the catalog as well as taking the record, so the answers depend on
    // which recorder is passed.
    explicit RecordingSystem(std::shared_ptr<Recorder> recorder);

    std::uint32_t AddRef() override { return recordedAddRef(); }
    std::uint32_t Release() override { return recordedRelease(); }

    // Ordinals from 0 to this count minus one are valid in the methods below.
    std::uint32_t GetAdapterCount() override;
    HRESULT GetAdapterIdentifier(std::uint32_t adapter, std::uint32_t flags,
                                 D3DADAPTER_IDENTIFIER9* identifier) override;
    // Gives 0 for an unknown adapter, as there is no result code to carry an error.
    std::uint32_t GetAdapterModeCount(std::uint32_t adapter, D3DFORMAT format) override;
    HRESULT EnumAdapterModes(std::uint32_t adapter, D3DFORMAT format, std::uint32_t mode,
                             D3DDISPLAYMODE* displayMode) override;
    HRESULT GetAdapterDisplayMode(std::uint32_t adapter, D3DDISPLAYMODE* mode) override;
    HRESULT CheckDeviceType(std::uint32_t adapter, D3DDEVTYPE deviceType, D3DFORMAT adapterFormat,
                            D3DFORMAT backBufferFormat, bool windowed) override;
    HRESULT CheckDeviceFormat(std::uint32_t adapter, D3DDEVTYPE deviceType, D3DFORMAT adapterFormat,
                              std::uint32_t usage, D3DRESOURCETYPE resourceType,
                              D3DFORMAT checkFormat) override;
    // qualityLevels may be null; otherwise it receives 0 on every failure.
    HRESULT CheckDeviceMultiSampleType(std::uint32_t adapter, D3DDEVTYPE deviceType,
                                       D3DFORMAT surfaceFormat, bool windowed,
                                       D3DMULTISAMPLE_TYPE multiSampleType,
                                       std::uint32_t* qualityLevels) override;
    HRESULT CheckDepthStencilMatch(std::uint32_t adapter, D3DDEVTYPE deviceType,
                                   D3DFORMAT adapterFormat, D3DFORMAT renderTargetFormat,
                                   D3DFORMAT depthStencilFormat) override;
    HRESULT GetDeviceCaps(std::uint32_t adapter, D3DDEVTYPE deviceType, D3DCAPS9* caps) override;
    // On success parameters holds the completed values and device a counted reference. On failure
    // parameters is unchanged, and device is set to null unless a null argument ended the call
    // first.
    HRESULT CreateDevice(std::uint32_t adapter, D3DDEVTYPE deviceType, os::Window* focusWindow,
                         std::uint32_t behaviorFlags, D3DPRESENT_PARAMETERS* parameters,
                         gpu::Device** device) override;

    // The caps a device type of an adapter reports (DeviceType, AdapterOrdinal and the
    // null-reference bit filled in).
    static D3DCAPS9 capsOf(std::uint32_t adapter, const DeviceTypeConfig& device);

private:
    const AdapterConfig* adapter(std::uint32_t ordinal) const;
    const DeviceTypeConfig* deviceType(std::uint32_t ordinal, D3DDEVTYPE type) const;
    std::vector<D3DDISPLAYMODE> modes(std::uint32_t ordinal, D3DFORMAT format) const;
};

} // namespace gpu::recording
