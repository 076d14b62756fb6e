#pragma once

#include "platform/gpu/Result.h"

#include <string>

namespace trelis {

// Failures the device framework raises itself and shows in message boxes.
inline constexpr gpu::HRESULT D3DAPPERR_NODIRECT3D = static_cast<gpu::HRESULT>(0x82000001u);
inline constexpr gpu::HRESULT D3DAPPERR_NOCOMPATIBLEDEVICES =
    static_cast<gpu::HRESULT>(0x82000003u);
inline constexpr gpu::HRESULT D3DAPPERR_NOWINDOWABLEDEVICES =
    static_cast<gpu::HRESULT>(0x82000004u);
inline constexpr gpu::HRESULT D3DAPPERR_NOHARDWAREDEVICE = static_cast<gpu::HRESULT>(0x82000005u);
inline constexpr gpu::HRESULT D3DAPPERR_HALNOTCOMPATIBLE = static_cast<gpu::HRESULT>(0x82000006u);
inline constexpr gpu::HRESULT D3DAPPERR_NOWINDOWEDHAL = static_cast<gpu::HRESULT>(0x82000007u);
inline constexpr gpu::HRESULT D3DAPPERR_NODESKTOPHAL = static_cast<gpu::HRESULT>(0x82000008u);
inline constexpr gpu::HRESULT D3DAPPERR_NOHALTHISMODE = static_cast<gpu::HRESULT>(0x82000009u);
inline constexpr gpu::HRESULT D3DAPPERR_NONZEROREFCOUNT = static_cast<gpu::HRESULT>(0x8200000Au);
inline constexpr gpu::HRESULT D3DAPPERR_MEDIANOTFOUND = static_cast<gpu::HRESULT>(0x8200000Bu);
inline constexpr gpu::HRESULT D3DAPPERR_RESETFAILED = static_cast<gpu::HRESULT>(0x8200000Cu);
inline constexpr gpu::HRESULT D3DAPPERR_NULLREFDEVICE = static_cast<gpu::HRESULT>(0x8200000Du);
// A file that was not found (the platform's "file not found" result).
inline constexpr gpu::HRESULT FILE_NOT_FOUND_RESULT = static_cast<gpu::HRESULT>(0x80070002u);

// How an error box ends: the program goes on, must exit, or switched to the
// reference device.
enum class ErrorKind { Continue = 0, MustExit = 1, SwitchedToReference = 2 };

// The message shown for a result code (without the kind's suffix).
std::string deviceAppErrorMessage(gpu::HRESULT code);

} // namespace trelis
