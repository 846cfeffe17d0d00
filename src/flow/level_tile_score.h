#pragma once
// What a level-selection tile tells besides its picture and number, in a child "Score" of its own
// that covers the tile and takes no pointer: the level's name on a strip along the top, and once
// the level is finished its stars ("Stars", bottom right) and a done mark ("Done", top right).
// Everything is anchored to the tile's edges, so it follows the tile wherever the grid puts it
// and whatever size it gives it.
#include <string>

namespace gw {

class SceneObject;
struct LevelRecord;

void AddLevelTileScore(SceneObject& tile, const std::string& title, const LevelRecord& record);

}  // namespace gw
