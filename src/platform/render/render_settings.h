#pragma once
// Graphics options the player chooses, kept in the settings store and read by the renderer every
// frame (a change applies at once).
#include "platform/services/setting_option.h"

namespace gw {

// 0 off, 1 low (a 1024-texel map, one filtered lookup), 2 high (a 2048-texel map, four filtered
// lookups). A missing or out-of-range value reads as high.
enum class ShadowQuality { Off = 0, Low = 1, High = 2 };
inline constexpr int kShadowQualities[] = {0, 1, 2};
inline constexpr IntOption kShadowQualityOption{"shadowQuality", 2, 0, 2, kShadowQualities};

// The 3D scene's resolution in percent of the screen (missing: 100). A value outside 50..100 is
// drawn at the nearer end, so a stray stored value never draws a scene too small to read.
inline constexpr IntOption kResolutionScaleOption{"resolutionScale", 100, 50, 100, {}, OutOfRange::Clamps};

}  // namespace gw
