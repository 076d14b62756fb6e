/*
 * Defines the result codes of the device layer and the two tests that read them. Codes are written
 * as unsigned hexadecimal or decimal numbers and turned into signed ones by the helpers in detail,
 * where a set top bit becomes the minus sign that FAILED looks for. Everything is constexpr, so
 * codes can serve as case labels.
 */
#pragma once

#include <cstdint>

namespace gpu {

// Result of every device call: 0 or another non-negative value is success, a
// negative value a failure. The values are the customary ones, so codes can be
// compared, logged and shown as they are elsewhere.
using HRESULT = std::int32_t;

namespace detail {
// Keeps the bit pattern and changes only the type: 0x80004005 becomes -2147467259.
constexpr HRESULT code(std::uint32_t value) {
    return static_cast<HRESULT>(value);
}
// Adds the failure bit and the device facility to a code number: 2156 is 0x86C, giving 0x8876086C.
// The number must fit in the low 16 bits, or it would alter the upper half.
constexpr HRESULT deviceCode(std::uint32_t value) {
    return code(0x88760000u | value);
}
} // namespace detail

// Tests the sign alone, so it also covers codes that are not listed here.
inline constexpr bool FAILED(HRESULT hr) {
    return hr < 0;
}
inline constexpr bool SUCCEEDED(HRESULT hr) {
    return hr >= 0;
}

inline constexpr HRESULT S_OK = 0;
// Positive, so SUCCEEDED accepts it while a comparison with S_OK does not. Use the tests above
// when any success will do.
inline constexpr HRESULT S_FALSE = 1;
// The same value as S_OK, so the two cannot both be case labels in one switch.
inline constexpr HRESULT D3D_OK = 0;

inline constexpr HRESULT E_NOTIMPL = detail::code(0x80004001u);
inline constexpr HRESULT E_NOINTERFACE = detail::code(0x80004002u);
inline constexpr HRESULT E_POINTER = detail::code(0x80004003u);
inline constexpr HRESULT E_ABORT = detail::code(0x80004004u);
inline constexpr HRESULT E_FAIL = detail::code(0x80004005u);
inline constexpr HRESULT E_UNEXPECTED = detail::code(0x8000FFFFu);
inline constexpr HRESULT E_OUTOFMEMORY = detail::code(0x8007000Eu);
inline constexpr HRESULT E_INVALIDARG = detail::code(0x80070057u);

inline constexpr HRESULT D3DERR_WRONGTEXTUREFORMAT = detail::deviceCode(2072);
inline constexpr HRESULT D3DERR_UNSUPPORTEDCOLOROPERATION = detail::deviceCode(2073);
inline constexpr HRESULT D3DERR_UNSUPPORTEDCOLORARG = detail::deviceCode(2074);
inline constexpr HRESULT D3DERR_UNSUPPORTEDALPHAOPERATION = detail::deviceCode(2075);
inline constexpr HRESULT D3DERR_UNSUPPORTEDALPHAARG = detail::deviceCode(2076);
inline constexpr HRESULT D3DERR_TOOMANYOPERATIONS = detail::deviceCode(2077);
inline constexpr HRESULT D3DERR_CONFLICTINGTEXTUREFILTER = detail::deviceCode(2078);
inline constexpr HRESULT D3DERR_UNSUPPORTEDFACTORVALUE = detail::deviceCode(2079);
inline constexpr HRESULT D3DERR_CONFLICTINGRENDERSTATE = detail::deviceCode(2081);
inline constexpr HRESULT D3DERR_UNSUPPORTEDTEXTUREFILTER = detail::deviceCode(2082);
inline constexpr HRESULT D3DERR_CONFLICTINGTEXTUREPALETTE = detail::deviceCode(2086);
inline constexpr HRESULT D3DERR_DRIVERINTERNALERROR = detail::deviceCode(2087);
inline constexpr HRESULT D3DERR_NOTFOUND = detail::deviceCode(2150);
inline constexpr HRESULT D3DERR_MOREDATA = detail::deviceCode(2151);
// The device cannot be reset yet; D3DERR_DEVICENOTRESET below means that it now can be.
inline constexpr HRESULT D3DERR_DEVICELOST = detail::deviceCode(2152);
inline constexpr HRESULT D3DERR_DEVICENOTRESET = detail::deviceCode(2153);
inline constexpr HRESULT D3DERR_NOTAVAILABLE = detail::deviceCode(2154);
inline constexpr HRESULT D3DERR_INVALIDDEVICE = detail::deviceCode(2155);
inline constexpr HRESULT D3DERR_INVALIDCALL = detail::deviceCode(2156);
inline constexpr HRESULT D3DERR_DRIVERINVALIDCALL = detail::deviceCode(2157);
inline constexpr HRESULT D3DERR_OUTOFVIDEOMEMORY = detail::deviceCode(380);
inline constexpr HRESULT D3DERR_WASSTILLDRAWING = detail::deviceCode(540);
// A success code with the device facility. It bypasses deviceCode because that would set the top
// bit and make it a failure.
inline constexpr HRESULT D3DOK_NOAUTOGEN = static_cast<HRESULT>(0x0876086Fu);

} // namespace gpu
