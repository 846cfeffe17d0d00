#pragma once
// The level names that level selection shows, read from the level scene's file of the build: the
// `title` of the LevelScore in each group of its level manager's list, in the list's order (an
// empty name for a group without one).
#include <string>
#include <vector>

#include "platform/core/result.h"

namespace gw {

class Engine;

Result<std::vector<std::string>> ReadLevelTitles(Engine& engine, const std::string& sceneName);

}  // namespace gw
