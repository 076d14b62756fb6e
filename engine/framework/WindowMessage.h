/*
 * Gives own-window mode a small message record and the numbers it is compared with, so that code
 * handling messages needs no platform header. A message's number decides how its two parameters
 * are read: as a size kind, a system command, a power event, a menu command or two packed 16-bit
 * halves.
 */
#pragma once

#include <cstdint>

namespace trelis {

// A window message of own-window mode, with the customary message numbers.
struct WindowMessage {
    std::uint32_t message = 0;
    // Unsigned, like the constants it is compared with; lParam is signed, as the packing helpers
    // below expect.
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
};

inline constexpr std::uint32_t WM_SIZE = 0x0005;
inline constexpr std::uint32_t WM_PAINT = 0x000F;
inline constexpr std::uint32_t WM_CLOSE = 0x0010;
inline constexpr std::uint32_t WM_QUIT = 0x0012;
inline constexpr std::uint32_t WM_SETCURSOR = 0x0020;
inline constexpr std::uint32_t WM_GETMINMAXINFO = 0x0024;
inline constexpr std::uint32_t WM_NCHITTEST = 0x0084;
inline constexpr std::uint32_t WM_KEYDOWN = 0x0100;
inline constexpr std::uint32_t WM_KEYUP = 0x0101;
inline constexpr std::uint32_t WM_COMMAND = 0x0111;
inline constexpr std::uint32_t WM_SYSCOMMAND = 0x0112;
inline constexpr std::uint32_t WM_MOUSEMOVE = 0x0200;
inline constexpr std::uint32_t WM_ENTERMENULOOP = 0x0211;
inline constexpr std::uint32_t WM_EXITMENULOOP = 0x0212;
inline constexpr std::uint32_t WM_POWERBROADCAST = 0x0218;
inline constexpr std::uint32_t WM_ENTERSIZEMOVE = 0x0231;
inline constexpr std::uint32_t WM_EXITSIZEMOVE = 0x0232;

// WM_SIZE kinds (wParam).
inline constexpr std::uintptr_t SIZE_RESTORED = 0;
inline constexpr std::uintptr_t SIZE_MINIMIZED = 1;
inline constexpr std::uintptr_t SIZE_MAXIMIZED = 2;

// WM_SYSCOMMAND commands (wParam, low four bits masked off).
inline constexpr std::uintptr_t SC_SIZE = 0xF000;
inline constexpr std::uintptr_t SC_MOVE = 0xF010;
inline constexpr std::uintptr_t SC_MAXIMIZE = 0xF030;
inline constexpr std::uintptr_t SC_KEYMENU = 0xF100;
// The low four bits of these commands are zero, so a parameter must be masked before comparing:
// 0xF012 becomes 0xF010, which is SC_MOVE.
inline constexpr std::uintptr_t SC_MONITORPOWER = 0xF170;

// WM_POWERBROADCAST events (wParam).
inline constexpr std::uintptr_t PBT_APMQUERYSUSPEND = 0;
inline constexpr std::uintptr_t PBT_APMRESUMESUSPEND = 7;

// The hit-test answer for the client area, in the signed type that a window procedure returns.
inline constexpr std::intptr_t HTCLIENT = 1;
inline constexpr std::uintptr_t VK_F5 = 0x74;

// Commands of the own window's menu (WM_COMMAND, wParam).
inline constexpr std::uintptr_t IDM_CHANGEDEVICE = 40002;
inline constexpr std::uintptr_t IDM_TOGGLEFULLSCREEN = 40003;
inline constexpr std::uintptr_t IDM_EXIT = 40006;

// Packs and unpacks the two 16-bit halves of a message parameter.
constexpr std::intptr_t makeParam(int low, int high) {
    // Masking first keeps a negative low half from spilling into the high one: makeParam(-1, 2)
    // gives 0x0002FFFF.
    return static_cast<std::intptr_t>((static_cast<std::uint32_t>(high & 0xFFFF) << 16) |
                                      static_cast<std::uint32_t>(low & 0xFFFF));
}
constexpr int lowWord(std::intptr_t value) {
    // The 16-bit cast restores the sign, so 0xFFFF reads as -1; a half above 32767 therefore comes
    // back negative.
    return static_cast<std::int16_t>(value & 0xFFFF);
}
constexpr int highWord(std::intptr_t value) {
    return static_cast<std::int16_t>((value >> 16) & 0xFFFF);
}

} // namespace trelis
