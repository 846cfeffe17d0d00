#pragma once
// How the ad network's ads look on screen, above every canvas: a banner strip of its size at its
// position, the native panel, and full-screen interstitials and rewarded videos with a close button
// at the top right. Screen pixels, origin at the bottom left.
#include <glm/vec2.hpp>

#include "platform/render/frame.h"
#include "platform/ui/rect_transform.h"

namespace gw {

class AdClient;
class AdView;

// The smart banner's height follows the screen's height.
int SmartBannerHeight(glm::vec2 screen);
UiRect ViewRect(const AdView& view, glm::vec2 screen);
UiRect CloseButtonRect(glm::vec2 screen);

// Appends the ads on screen, back to front, after everything else of the frame's UI.
void DrawAds(const AdClient& client, glm::vec2 screen, RenderFrame& frame);

}  // namespace gw
