#pragma once
// Where the game's data folder (prefabs, textures, sounds) is, for runs started from anywhere.
#include <filesystem>
#include <string>

namespace gw {

// The nearest folder at or above `start` that holds both `data/` and `CMakeLists.txt` (a source
// tree) gives its data/; otherwise `executable`'s ../data when that exists (build/groundworks);
// otherwise "data" (relative to the working folder).
std::string FindDataRoot(const std::filesystem::path& start, const std::filesystem::path& executable);

// The running program's path, empty when the system does not say.
std::filesystem::path ExecutablePath();

}  // namespace gw
