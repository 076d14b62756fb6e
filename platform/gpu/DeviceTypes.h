/*
 * Plain data types and constants of the Direct3D 9 interface, declared here with fixed-width
 * integers. A caller fills a D3DPRESENT_PARAMETERS, ORs flag constants together and passes both to
 * the device calls. Members of the structs have defaults, so a declared struct holds no
 * indeterminate values.
 */
#pragma once

#include "platform/gpu/Format.h"
#include "platform/gpu/ResourceTypes.h"

#include <cstdint>

namespace os {
// A forward declaration is enough because just a pointer to the window is stored below.
class Window;
}

namespace gpu {

// The version the system factory is asked for.
inline constexpr std::uint32_t D3D_SDK_VERSION = 31;

inline constexpr std::uint32_t D3DADAPTER_DEFAULT = 0;

// The fixed underlying type lets any 32-bit number be cast to the enum, so receivers still need to
// handle values outside 1 to 4.
enum D3DDEVTYPE : std::uint32_t {
    D3DDEVTYPE_HAL = 1,
    D3DDEVTYPE_REF = 2,
    D3DDEVTYPE_SW = 3,
    D3DDEVTYPE_NULLREF = 4,
};

// Behaviour flags of CreateDevice.
inline constexpr std::uint32_t D3DCREATE_FPU_PRESERVE = 0x00000002u;
inline constexpr std::uint32_t D3DCREATE_MULTITHREADED = 0x00000004u;
inline constexpr std::uint32_t D3DCREATE_PUREDEVICE = 0x00000010u;
// Direct3D expects exactly one of the software, hardware and mixed flags. The others are ORed in:
// hardware with FPU_PRESERVE is 0x42.
inline constexpr std::uint32_t D3DCREATE_SOFTWARE_VERTEXPROCESSING = 0x00000020u;
inline constexpr std::uint32_t D3DCREATE_HARDWARE_VERTEXPROCESSING = 0x00000040u;
inline constexpr std::uint32_t D3DCREATE_MIXED_VERTEXPROCESSING = 0x00000080u;
inline constexpr std::uint32_t D3DCREATE_DISABLE_DRIVER_MANAGEMENT = 0x00000100u;
inline constexpr std::uint32_t D3DCREATE_ADAPTERGROUP_DEVICE = 0x00000200u;
inline constexpr std::uint32_t D3DCREATE_NOWINDOWCHANGES = 0x00000800u;

enum D3DSWAPEFFECT : std::uint32_t {
    D3DSWAPEFFECT_DISCARD = 1,
    D3DSWAPEFFECT_FLIP = 2,
    D3DSWAPEFFECT_COPY = 3,
};

inline constexpr std::uint32_t D3DPRESENT_INTERVAL_DEFAULT = 0x00000000u;
inline constexpr std::uint32_t D3DPRESENT_INTERVAL_ONE = 0x00000001u;
inline constexpr std::uint32_t D3DPRESENT_INTERVAL_TWO = 0x00000002u;
// Intervals are bits, not counts: three refreshes is 4 and four is 8. DEFAULT is 0, so test for it
// with ==, not &.
inline constexpr std::uint32_t D3DPRESENT_INTERVAL_THREE = 0x00000004u;
inline constexpr std::uint32_t D3DPRESENT_INTERVAL_FOUR = 0x00000008u;
inline constexpr std::uint32_t D3DPRESENT_INTERVAL_IMMEDIATE = 0x80000000u;

inline constexpr std::uint32_t D3DPRESENTFLAG_LOCKABLE_BACKBUFFER = 0x00000001u;
inline constexpr std::uint32_t D3DPRESENTFLAG_DISCARD_DEPTHSTENCIL = 0x00000002u;
inline constexpr std::uint32_t D3DPRESENTFLAG_DEVICECLIP = 0x00000004u;
inline constexpr std::uint32_t D3DPRESENTFLAG_VIDEO = 0x00000010u;

enum D3DBACKBUFFER_TYPE : std::uint32_t {
    D3DBACKBUFFER_TYPE_MONO = 0,
    D3DBACKBUFFER_TYPE_LEFT = 1,
    D3DBACKBUFFER_TYPE_RIGHT = 2,
};

struct D3DDISPLAYMODE {
    std::uint32_t Width = 0;
    std::uint32_t Height = 0;
    std::uint32_t RefreshRate = 0;
    D3DFORMAT Format = D3DFMT_UNKNOWN;
    // Compares all four members, so two modes that differ just in refresh rate are unequal.
    bool operator==(const D3DDISPLAYMODE&) const = default;
};

// The defaults describe a windowed device, with the zero refresh rate and DEFAULT interval that
// checks::presentParameters wants there.
struct D3DPRESENT_PARAMETERS {
    std::uint32_t BackBufferWidth = 0;           // 0 when windowed: the window's client width
    std::uint32_t BackBufferHeight = 0;          // 0 when windowed: the window's client height
    D3DFORMAT BackBufferFormat = D3DFMT_UNKNOWN; // UNKNOWN when windowed: the desktop format
    std::uint32_t BackBufferCount = 1;
    D3DMULTISAMPLE_TYPE MultiSampleType = D3DMULTISAMPLE_NONE;
    std::uint32_t MultiSampleQuality = 0;
    D3DSWAPEFFECT SwapEffect = D3DSWAPEFFECT_DISCARD;
    os::Window* hDeviceWindow = nullptr; // null: the focus window given to CreateDevice
    bool Windowed = true;
    // Turning this on also needs AutoDepthStencilFormat set, as its default names no format.
    bool EnableAutoDepthStencil = false;
    D3DFORMAT AutoDepthStencilFormat = D3DFMT_UNKNOWN;
    std::uint32_t Flags = 0;
    std::uint32_t FullScreen_RefreshRateInHz = 0;
    std::uint32_t PresentationInterval = D3DPRESENT_INTERVAL_DEFAULT;
};

inline constexpr std::uint32_t MAX_DEVICE_IDENTIFIER_STRING = 512;

struct D3DADAPTER_IDENTIFIER9 {
    // Holds at most 511 characters and the terminating zero.
    char Driver[MAX_DEVICE_IDENTIFIER_STRING] = {};
    char Description[MAX_DEVICE_IDENTIFIER_STRING] = {};
    char DeviceName[32] = {};
    std::int64_t DriverVersion = 0;
    std::uint32_t VendorId = 0;
    std::uint32_t DeviceId = 0;
    std::uint32_t SubSysId = 0;
    std::uint32_t Revision = 0;
    std::uint32_t WHQLLevel = 0;
};

// Pixel rectangle of the render target; x2 and y2 exclusive.
struct D3DRECT {
    // With x1 = 10 and x2 = 20 the rectangle covers columns 10 to 19.
    std::int32_t x1 = 0;
    std::int32_t y1 = 0;
    std::int32_t x2 = 0;
    std::int32_t y2 = 0;
};

// The default is empty, which checks::viewport refuses, so set Width and Height first.
struct D3DVIEWPORT9 {
    std::uint32_t X = 0;
    std::uint32_t Y = 0;
    std::uint32_t Width = 0;
    std::uint32_t Height = 0;
    float MinZ = 0.0f;
    float MaxZ = 1.0f;
    bool operator==(const D3DVIEWPORT9&) const = default;
};

inline constexpr std::uint32_t D3DCLEAR_TARGET = 0x00000001u;
inline constexpr std::uint32_t D3DCLEAR_ZBUFFER = 0x00000002u;
inline constexpr std::uint32_t D3DCLEAR_STENCIL = 0x00000004u;

// Sets the vertices used by n primitives: n, 2n, n+1, 3n, n+2 and n+2 in this order, so 4
// triangles take 12 as a list and 6 as a strip.
enum D3DPRIMITIVETYPE : std::uint32_t {
    D3DPT_POINTLIST = 1,
    D3DPT_LINELIST = 2,
    D3DPT_LINESTRIP = 3,
    D3DPT_TRIANGLELIST = 4,
    D3DPT_TRIANGLESTRIP = 5,
    D3DPT_TRIANGLEFAN = 6,
};

enum D3DSTATEBLOCKTYPE : std::uint32_t {
    D3DSBT_ALL = 1,
    D3DSBT_PIXELSTATE = 2,
    D3DSBT_VERTEXSTATE = 3,
};

// SetCursorPosition flag: move the cursor at once rather than at the next refresh.
inline constexpr std::uint32_t D3DCURSOR_IMMEDIATE_UPDATE = 0x00000001u;

// A colour as 32-bit ARGB: alpha in the top byte, blue in the lowest.
using D3DCOLOR = std::uint32_t;

constexpr D3DCOLOR D3DCOLOR_ARGB(std::uint32_t a, std::uint32_t r, std::uint32_t g,
                                 std::uint32_t b) {
    // Masking drops high bits and does not clamp: 256 becomes 0. (0x80, 0xFF, 0x40, 0x20) gives
    // 0x80FF4020.
    return ((a & 0xFFu) << 24) | ((r & 0xFFu) << 16) | ((g & 0xFFu) << 8) | (b & 0xFFu);
}
// Opaque colour: (0x12, 0x34, 0x56) gives 0xFF123456.
constexpr D3DCOLOR D3DCOLOR_XRGB(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return D3DCOLOR_ARGB(0xFF, r, g, b);
}

} // namespace gpu
