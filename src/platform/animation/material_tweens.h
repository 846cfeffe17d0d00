#pragma once
// Tweens of a renderer's material: its colour's alpha, or the whole colour. The renderer's address
// is the target for TweenManager::KillTarget; a tween whose renderer is destroyed stops silently.
#include <glm/vec4.hpp>

#include "platform/animation/tween.h"

namespace gw {

class MeshRenderer;

namespace tweens {
Tween& MaterialAlpha(MeshRenderer& renderer, float to, float duration);
Tween& MaterialColor(MeshRenderer& renderer, glm::vec4 to, float duration);
}  // namespace tweens

}  // namespace gw
