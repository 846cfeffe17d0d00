#pragma once
// What each fuzz target does with one input, shared by the libFuzzer programs (a build of their
// own, see tests/fuzz/CMakeLists.txt) and by the replay test that runs every input kept under
// tests/fuzz/<target>/ in the ordinary sanitized build.
//
// Each function returns the message the input was refused with ("" when it was taken). An input
// may refuse itself any way it likes; it must never crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace gw::fuzz {

// A scene file with prefab expansion. The input is the scene, optionally followed by prefab files,
// each after a line "=====": they become prefabs/fuzz1.json ... in the data folder, beside a
// copy of the game's own prefabs.
std::string Scene(const uint8_t* data, size_t size);
// A scenario file: read and checked, its expected values compared with themselves.
std::string Scenario(const uint8_t* data, size_t size);
// The settings store opening the input as its database file, reading it and saving to it.
std::string Settings(const uint8_t* data, size_t size);
// The image decoder, with the downloaded-image bound.
std::string Image(const uint8_t* data, size_t size);
// A mesh file (.gltf or .glb) named by a scene's part as its renderer's mesh and its collider: the
// scene loaded (the file read, its textures checked), then a few frames with a box falling onto the
// part's hull.
std::string Mesh(const uint8_t* data, size_t size);
// A texture file named by a scene's renderer: the scene loaded (the file checked), then the file
// read and decoded as the renderer's texture cache does.
std::string Texture(const uint8_t* data, size_t size);
// The keyboard and gamepad bindings file.
std::string Bindings(const uint8_t* data, size_t size);
// The promotion feeds: the cross-promotion, the promotion icon and the server ad settings each
// download the input as their document (and as their images), over a few frames.
std::string Promo(const uint8_t* data, size_t size);

struct Target {
    const char* name;  // the folder under tests/fuzz/
    std::string (*run)(const uint8_t*, size_t);
};
const std::vector<Target>& Targets();

}  // namespace gw::fuzz
