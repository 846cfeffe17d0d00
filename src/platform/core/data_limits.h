#pragma once
// How much a data file (scene, prefab, scenario, bindings) may ask of the loader. Everything past
// these is refused with a message before it is read further, so a hostile or broken file cannot
// exhaust the stack, the memory or the time of a load.
#include <cstddef>
#include <cstdint>

namespace gw {

// Largest data file read at all.
constexpr std::uintmax_t kMaxDataFileBytes = 64u << 20;
// Deepest nesting of arrays and objects in one file's text, checked before it is parsed.
constexpr int kMaxJsonDepth = 512;
// Deepest chain of children in a scene, counted from the scene's root through every prefab.
constexpr int kMaxObjectDepth = 128;
// Deepest nesting of arrays and objects inside one field value or scenario step value.
constexpr int kMaxValueDepth = 32;
// Deepest chain of prefabs that name prefabs.
constexpr int kMaxPrefabDepth = 16;
// Size of a scene after prefab expansion: its objects, and the JSON values that prefab copies add.
constexpr std::size_t kMaxSceneObjects = 100000;
constexpr std::size_t kMaxSceneValues = 4000000;

}  // namespace gw
