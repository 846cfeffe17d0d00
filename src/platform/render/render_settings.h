#pragma once
// Graphics settings the player chooses, kept in the settings store under keys of our own and read
// by the renderer every frame (a change applies at once).
namespace gw {

// "shadowQuality": 0 off, 1 low (a 1024-texel map, one filtered lookup), 2 high (a 2048-texel map,
// four filtered lookups). A missing or out-of-range value reads as high.
inline constexpr const char* kShadowQualityKey = "shadowQuality";
enum class ShadowQuality { Off = 0, Low = 1, High = 2 };

}  // namespace gw
