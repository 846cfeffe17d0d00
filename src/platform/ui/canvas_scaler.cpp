/*
 * Works out one layout factor from the screen size and a reference size. UiScaleOf finds the
 * scaler on an object's root canvas and passes the screen size to its ScaleFor.
 */
#include "platform/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/type_builder.h"
#include "platform/ui/canvas.h"
#include "platform/ui/system.h"

namespace gw {

void CanvasScaler::Register(TypeBuilder<CanvasScaler>& t) {
    t.Field("referenceResolution", &CanvasScaler::referenceResolution);
    t.Field("screenMatchMode", &CanvasScaler::screenMatchMode);
    t.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    t.Field("portraitMatchWidthOrHeight", &CanvasScaler::portraitMatchWidthOrHeight);
    t.Field("portraitReferenceResolution", &CanvasScaler::portraitReferenceResolution);
}
GW_REGISTER_COMPONENT(CanvasScaler)

float CanvasScaler::ScaleFor(glm::vec2 screen) const {
    if (screen.x <= 0 || screen.y <= 0) return 1;
    const bool upright = screen.y > screen.x;
    // With a portrait reference of 540 x 960, a 1080 x 2400 screen gives min(2, 2.5) = 2, whatever
    // screenMatchMode says.
    if (upright && portraitReferenceResolution.x > 0 && portraitReferenceResolution.y > 0)
        return std::min(screen.x / portraitReferenceResolution.x, screen.y / portraitReferenceResolution.y);
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    const float byWidth = screen.x / referenceResolution.x;
    const float byHeight = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand: return std::min(byWidth, byHeight);
        case ScreenMatchMode::Shrink: return std::max(byWidth, byHeight);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    const bool portrait = upright && portraitMatchWidthOrHeight >= 0;
    const float match = std::clamp(portrait ? portraitMatchWidthOrHeight : matchWidthOrHeight, 0.0f, 1.0f);
    // For 2560 x 720 against 1280 x 720 the ratios are 2 and 1, so a match of 0.5 gives 2^0.5,
    // about 1.41. The guards above keep both logarithms finite.
    return std::exp2(std::lerp(std::log2(byWidth), std::log2(byHeight), match));
}

float UiScaleOf(const SceneObject& object) {
    const SceneObject* root = nullptr;
    // The walk goes on to the top, so the last Canvas found is the root; a scaler on a nested
    // canvas has no effect.
    for (const SceneObject* o = &object; o; o = o->parent())
        if (o->GetComponent<Canvas>()) root = o;
    if (!root) return 1;
    const CanvasScaler* scaler = root->GetComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1;
    Engine* e = root->engine();
    const glm::vec2 screen = e ? e->System<UiSystem>().screenSize() : UiSystem::kDefaultScreenSize;
    return scaler->ScaleFor(screen);
}

}  // namespace gw
