#pragma once
// Scales a root canvas's layout with the screen, as common canvas scalers do: the canvas is laid
// out for `referenceResolution` and every size and anchored position below it is multiplied by
// one factor (texts too), so controls keep their share of the screen instead of their pixel size.
//
//   MatchWidthOrHeight: factor = 2^lerp(log2(w / refW), log2(h / refH), matchWidthOrHeight)
//                       (0 follows the width, 1 the height, 0.5 the mean in log space)
//   Expand:             the smaller of the two ratios, so the reference layout always fits
//   Shrink:             the larger of the two ratios
//
// `portraitMatchWidthOrHeight`, when 0 or more, replaces matchWidthOrHeight on a screen taller
// than wide: a landscape layout can follow the height (its rows stay where they were) while a
// phone held upright follows the width (its columns still fit side by side).
// `portraitReferenceResolution`, when set (both sides above 0), is the reference on such a screen,
// fitted whole (as Expand): a layout re-flowed for an upright phone (PortraitPlacement) is drawn at
// its own size there instead of shrunk to the landscape reference's width, and a squarer upright
// screen shrinks it until its bottom row and its upper panels no longer meet.
//
// Anchors still work in fractions of the parent, so a stretched panel covers its share of any
// screen. Put it on the object that carries the root Canvas.
#include <glm/vec2.hpp>

#include "platform/core/component.h"
#include "platform/core/enum_names.h"

namespace gw {

template <class T>
class TypeBuilder;

enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler : public Component {
public:
    glm::vec2 referenceResolution{1280, 720};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;
    float portraitMatchWidthOrHeight = -1;
    glm::vec2 portraitReferenceResolution{0, 0};

    static void Register(TypeBuilder<CanvasScaler>& t);

    float ScaleFor(glm::vec2 screen) const;
};

// The factor that applies to `object`'s layout: the scaler's on its root canvas, 1 without one.
float UiScaleOf(const SceneObject& object);

}  // namespace gw

GW_ENUM_NAMES(gw::ScreenMatchMode, "MatchWidthOrHeight", "Expand", "Shrink");
