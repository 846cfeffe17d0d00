#pragma once
// The UI part of a RenderFrame, in the UI's screen pixels (origin at the bottom left).
//
// Canvases: root canvases back to front by sortingOrder; inside one, parents before children and
// children in order, so later siblings are drawn over earlier ones. Skipped: inactive objects,
// disabled nested canvases and disabled graphics. Each graphic's alpha is multiplied by the
// enabled CanvasGroups above it. A Button tints the graphics on its own object: darker while a
// pointer holds it pressed (PointerInput), greyed and half transparent while not interactable.
// On-screen controls (TouchButton, TouchStick) do the same: darker while held, greyed while
// disabled. Text sizes follow the canvas's CanvasScaler.
//
// Image fills (fillAmount of the rectangle, fillMethod): Horizontal from the left, Vertical from
// the bottom, Radial90 about the bottom-left corner from the top edge clockwise, Radial180 about
// the bottom edge's middle from the left clockwise, Radial360 about the centre from the top
// clockwise.
//
// HUD markers: a marker whose object is in front of the camera and inside the screen floats
// kHudRaise above its object with a pointer down to it (so it never covers what it marks); one that
// is off screen or behind the camera sits at the screen's edge (kHudEdgeMargin in) with an arrow
// pointing the way to it. A marker shows its icon sprite, or a disc without one.
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/frame.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace gw {

class Engine;

constexpr float kHudEdgeMargin = 40;
constexpr float kHudIconSize = 40;
constexpr float kHudRaise = 46;      // the icon's centre above its object's screen point
constexpr float kHudPointerGap = 6;  // the pointer's tip stops this short of the object

void CollectUi(Engine& engine, RenderFrame& frame);
void CollectHudMarkers(Engine& engine, RenderFrame& frame);

// Triangles covering the filled part of `rect`, with texture coordinates across the whole rect.
std::vector<UiVertex> FillTriangles(const UiRect& rect, FillMethod method, float amount, glm::vec4 color);

struct HudPlacement {
    glm::vec2 position{0};   // where the marker's centre goes, UI pixels
    bool onScreen = false;   // drawn at the object itself
    glm::vec2 direction{0};  // off screen: unit vector from the screen centre towards the object
};
HudPlacement PlaceHudMarker(const glm::mat4& viewProjection, glm::vec3 world, glm::vec2 screen);

}  // namespace gw
