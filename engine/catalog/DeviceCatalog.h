#pragma once

#include "engine/catalog/AdapterRecord.h"
#include "platform/gpu/Result.h"

#include <functional>
#include <memory>
#include <vector>

namespace gpu {
class System;
}

namespace trelis {

// Everything the machine's adapters offer that the application can use, built
// once by enumerate(): adapters with their display modes, device types and
// format combinations. Records are owned and keep their addresses, so device
// settings can point into them.
class DeviceCatalog {
public:
    // Asked for each vertex processing type of a combination; false leaves the
    // type out.
    using AcceptDevice =
        std::function<bool(const gpu::D3DCAPS9& caps, std::uint32_t vertexProcessing,
                           gpu::D3DFORMAT backBufferFormat)>;

    struct Requirements {
        int minimumFullscreenWidth = 640;
        int minimumFullscreenHeight = 480;
        int minimumColorChannelBits = 5;
        int minimumAlphaChannelBits = 0;
        int minimumDepthBits = 15;
        int minimumStencilBits = 0;
        bool usesDepthBuffer = false;
        bool usesMixedVertexProcessing = false;
        bool requiresWindowed = false;
        bool requiresFullscreen = false;
    };

    // The system the catalog asks (not owned).
    void setSystem(gpu::System* system) { system_ = system; }
    void setAcceptDevice(AcceptDevice accept) { acceptDevice_ = std::move(accept); }

    // Builds the catalog from the system: 0, E_FAIL without a system,
    // E_OUTOFMEMORY when a record cannot be allocated. Adapters without a
    // usable device, devices whose caps cannot be read or that have no
    // combination, and combinations that fail a check are left out.
    gpu::HRESULT enumerate();

    const std::vector<std::unique_ptr<AdapterRecord>>& adapters() const { return adapters_; }

    Requirements requirements;

private:
    void enumerateDevices(AdapterRecord& adapter,
                          const std::vector<gpu::D3DFORMAT>& adapterFormats);
    void enumerateCombinations(DeviceRecord& device,
                               const std::vector<gpu::D3DFORMAT>& adapterFormats);
    void buildDepthStencilFormats(FormatCombination& combination) const;
    void buildMultiSampleTypes(FormatCombination& combination) const;
    void buildConflicts(FormatCombination& combination) const;
    void buildVertexProcessingTypes(const DeviceRecord& device,
                                    FormatCombination& combination) const;
    void buildPresentIntervals(const DeviceRecord& device, FormatCombination& combination) const;

    gpu::System* system_ = nullptr;
    AcceptDevice acceptDevice_;
    std::vector<gpu::D3DFORMAT> allowedAdapterFormats_;
    std::vector<std::unique_ptr<AdapterRecord>> adapters_;
};

} // namespace trelis
