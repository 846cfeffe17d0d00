#pragma once
// Tweens of a scene object's node: position, local position and each local axis, rotation and local
// rotation (the shortest way), local scale and its y. The node is the target for KillTarget, and a
// tween whose object is destroyed stops silently.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/animation/tween.h"

namespace gw {

class SceneObject;
class Engine;

namespace tweens {
Tween& Move(SceneObject& o, glm::vec3 to, float duration);
Tween& LocalMove(SceneObject& o, glm::vec3 to, float duration);
Tween& LocalMoveX(SceneObject& o, float to, float duration);
Tween& LocalMoveY(SceneObject& o, float to, float duration);
Tween& LocalMoveZ(SceneObject& o, float to, float duration);
Tween& Rotate(SceneObject& o, glm::quat to, float duration);
Tween& LocalRotate(SceneObject& o, glm::quat to, float duration);
Tween& LocalRotate(SceneObject& o, glm::vec3 toEulerDegrees, float duration);
Tween& Scale(SceneObject& o, glm::vec3 to, float duration);
Tween& ScaleY(SceneObject& o, float to, float duration);
// Stops every tween of the object's node without completing it; returns how many.
int KillNode(SceneObject& o);
}  // namespace tweens

}  // namespace gw
