#pragma once

#include "platform/fx/D3DXHandle.h"
#include "platform/gpu/Result.h"

#include <cstdint>

namespace gpu {
class Device;
}

namespace fx {

// Begin flags: which device state Begin does not save (End then restores less).
inline constexpr std::uint32_t D3DXFX_DONOTSAVESTATE = 1u << 0;       // nothing at all
inline constexpr std::uint32_t D3DXFX_DONOTSAVESHADERSTATE = 1u << 1; // the program
inline constexpr std::uint32_t D3DXFX_DONOTSAVESAMPLERSTATE = 1u
                                                              << 2; // sampler states and textures

// A compiled effect file (docs/effect-language.md) on one device, made by
// createEffectFromFile. Reference counted: Release returns the references left.
//
// After creation the current technique is the first valid one (null when none is
// valid). Drawing with it: Begin(&passes, 0); for each pass Pass(i), then set
// parameters and draw; End().
class Effect {
public:
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;

    // The device the effect was made on (adds a reference to it).
    virtual gpu::HRESULT GetDevice(gpu::Device** device) = 0;

    // The top-level parameter of that name (parent must be null); null when the
    // file declares none.
    virtual D3DXHANDLE GetParameterByName(D3DXHANDLE parent, const char* name) = 0;
    virtual D3DXHANDLE GetTechniqueByName(const char* name) = 0;

    // Sets a parameter from bytes: 4 per float or int component (a float4x4 row by
    // row, 64 bytes), fewer bytes setting the leading components; a texture takes
    // exactly sizeof(gpu::Texture*) bytes holding the pointer (null unbinds) and the
    // effect keeps a reference to it. A shared parameter of a pool changes for every
    // effect of the pool. Between Pass and End the value reaches the draws that
    // follow. D3DERR_INVALIDCALL for a handle of another effect or a wrong size.
    virtual gpu::HRESULT SetValue(D3DXHANDLE parameter, const void* data, std::uint32_t bytes) = 0;
    // Copies up to the parameter's size; a texture gives its pointer (no reference added).
    virtual gpu::HRESULT GetValue(D3DXHANDLE parameter, void* data, std::uint32_t bytes) = 0;

    // The first technique after `technique` (null: from the first) in file order that
    // meets its requirements and whose programs compiled and linked on the device.
    // D3D_OK and the handle, or E_FAIL and null when there is none.
    virtual gpu::HRESULT FindNextValidTechnique(D3DXHANDLE technique, D3DXHANDLE* next) = 0;
    virtual gpu::HRESULT SetTechnique(D3DXHANDLE technique) = 0;
    virtual D3DXHANDLE GetCurrentTechnique() = 0;

    // Starts drawing with the current technique and gives its pass count. Unless
    // the flags say otherwise, saves every render state, sampler state, texture and
    // the program that a pass of the technique changes, for End to restore.
    // D3DERR_INVALIDCALL without a technique or when already begun; E_FAIL when the
    // technique is not valid on the device.
    virtual gpu::HRESULT Begin(std::uint32_t* passes, std::uint32_t flags) = 0;
    // Applies pass i: its program with the current parameter values, its render
    // states and its texture bindings with their sampler states.
    virtual gpu::HRESULT Pass(std::uint32_t pass) = 0;
    virtual gpu::HRESULT End() = 0;

    // Before a device Reset: lets go of the default-pool textures the parameters
    // hold (a Reset needs them released); those parameters become null.
    virtual gpu::HRESULT OnLostDevice() = 0;
    // After a Reset: nothing to make again; the parameters are set anew by their users.
    virtual gpu::HRESULT OnResetDevice() = 0;

protected:
    virtual ~Effect() = default;
};

} // namespace fx
