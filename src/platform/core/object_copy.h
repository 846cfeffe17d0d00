#pragma once
// Copies of objects at run time: the original's subtree is written to the scene-file object format
// and built again, so a copy has exactly the level-data fields of the original and its references
// into its own subtree point into the copy.
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/result.h"

namespace gw {

class Engine;
class Scene;
class SceneObject;

// A staged scene holding the copy as its only root.
Result<std::unique_ptr<Scene>> CopyObjectTree(Engine& engine, SceneObject& original);
// Moves the staged copy into `target` (under `parent` when given) at a world pose and makes it live.
SceneObject* PlaceCopy(Engine& engine, Scene& staged, Scene& target, SceneObject* parent, glm::vec3 position,
                       glm::quat rotation);

}  // namespace gw
