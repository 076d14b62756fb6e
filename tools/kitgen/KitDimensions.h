#pragma once

namespace kitgen {

// The common measures of the kit, in world units (a car is about 4 long).
inline constexpr float kPieceLength = 8.0f;   // a straight road; other pieces are multiples
inline constexpr float kLaneHalfWidth = 3.0f; // asphalt from -3 to 3 across
inline constexpr float kKerbWidth = 1.0f;     // kerbs from 3 to 4 on each side
inline constexpr float kKerbHeight = 0.15f;
inline constexpr float kSlabDepth = 0.5f;     // road slabs reach down to -0.5
inline constexpr float kCurveRadius = 16.0f;  // centre line of the 90-degree curve
inline constexpr float kRampRise = 2.0f;      // a ramp climbs 2 over one piece length
inline constexpr float kBridgeHeight = 4.0f;  // two ramps up; the bridge's pillars reach down 4
inline constexpr float kJunctionSize = 16.0f; // junctions and the platform are 16 x 16

// Effects of the class parts.
inline constexpr const char* kLitEffect = "lit.fx";
inline constexpr const char* kGlowEffect = "glow.fx";

} // namespace kitgen
