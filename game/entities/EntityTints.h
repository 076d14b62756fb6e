#pragma once

#include "platform/math/Vector4.h"

// The tints handed to the effects as "vColor" (r, g, b, a in 0..1, given here as bytes
// over 255), and the tripod scales: what a static, a thing or a tag slot shows in a frame.
namespace trelis::entityTint {

constexpr math::Vector4 fromBytes(int r, int g, int b, int a) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

// Every entity and slot before its first update.
inline constexpr math::Vector4 initial = fromBytes(128, 128, 128, 128);

// Statics and things.
inline constexpr math::Vector4 hovered = fromBytes(192, 128, 128, 96);
inline constexpr math::Vector4 tagHovered = fromBytes(112, 192, 112, 64);
inline constexpr math::Vector4 plain = fromBytes(112, 112, 112, 64);

// Tag slots (their tripods).
inline constexpr math::Vector4 linkedSlotHovered = fromBytes(96, 96, 96, 128);
inline constexpr math::Vector4 linkedSlot = fromBytes(64, 64, 64, 128);
inline constexpr math::Vector4 freeSlotHovered = fromBytes(128, 128, 128, 128);
inline constexpr math::Vector4 freeSlot = fromBytes(112, 112, 112, 128);

// A tripod is drawn this many times its modelled size, larger while its slot is hovered.
inline constexpr float tripodScale = 3.0f;
inline constexpr float hoveredTripodScale = 5.0f;

} // namespace trelis::entityTint
