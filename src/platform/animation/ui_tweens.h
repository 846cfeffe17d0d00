#pragma once
// Tweens of UI components: alpha of images, raw images, texts and canvas groups, an image's fill
// amount (clamped to [0, 1] like every write of it), a rectangle node's anchored position and its y.
// The component's address is the target for TweenManager::KillTarget; a tween whose component is
// destroyed stops silently.
#include <glm/vec2.hpp>

#include "platform/animation/tween.h"

namespace gw {

class Component;
class Image;
class RawImage;
class Text;
class CanvasGroup;
class RectTransform;

namespace tweens {
Tween& Alpha(Image& image, float to, float duration);
Tween& Alpha(RawImage& image, float to, float duration);
Tween& Alpha(Text& text, float to, float duration);
Tween& Alpha(CanvasGroup& group, float to, float duration);
Tween& FillAmount(Image& image, float to, float duration);
Tween& AnchorPosY(RectTransform& rect, float to, float duration);
Tween& AnchorPos(RectTransform& rect, glm::vec2 to, float duration);
// Stops every tween of the component without completing it; returns how many.
int KillUi(Component& component);
}  // namespace tweens

}  // namespace gw
