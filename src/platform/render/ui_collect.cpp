/*
 * Turns canvases and HUD markers into UiDraw entries appended to the frame's `ui` list. CollectUi
 * walks each root canvas depth first, parents before children, and DrawGraphics emits one entry
 * per graphic that shows, tinted by control state and group alpha. Image shapes come from
 * FillTriangles, which cuts a rectangle to its fill amount. CollectHudMarkers asks PlaceHudMarker
 * for a screen position, then adds an icon and an arrow per marker. The y axis points up
 * throughout, so a rectangle's `min` is its bottom left corner.
 */
#include "platform/render/ui_collect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/render/hud_marker.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/held_control.h"
#include "platform/ui/text.h"

namespace gw {

namespace {

constexpr float kPi = 3.14159265358979f;
const glm::vec4 kPressedTint{0.78f, 0.78f, 0.78f, 1};
const glm::vec4 kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};
// Stronger than a button's: a finger covers most of the control, only its rim shows.
const glm::vec4 kControlPressedTint{0.6f, 0.6f, 0.6f, 1};

UiVertex At(const UiRect& rect, glm::vec2 p, glm::vec4 color) {
    // Texture coordinates are measured against the whole rectangle; the minimum size avoids
    // dividing by zero on a flat one.
    const glm::vec2 uv = (p - rect.min) / glm::max(rect.size, glm::vec2(1e-6f));
    return UiVertex{p, uv, color};
}

void PushQuad(std::vector<UiVertex>& out, const UiRect& whole, glm::vec2 min, glm::vec2 max, glm::vec4 color) {
    // Since the coordinates come from `whole`, a part quad crops the image and does not squeeze
    // it: half a horizontal fill uses u from 0 to 0.5.
    const UiVertex a = At(whole, min, color), b = At(whole, {max.x, min.y}, color), c = At(whole, max, color),
                   d = At(whole, {min.x, max.y}, color);
    out.insert(out.end(), {a, b, c, a, c, d});
}

// Angles are clockwise from straight up, in degrees.
glm::vec2 Direction(float degrees) {
    const float r = glm::radians(degrees);
    // Sine goes to x and cosine to y, so 0 degrees gives (0, 1) and 90 gives (1, 0).
    return {std::sin(r), std::cos(r)};
}

// Where a ray from `c` (inside the rect or on its edge) leaves the rect.
glm::vec2 EdgePoint(const UiRect& rect, glm::vec2 c, glm::vec2 d) {
    // The nearest wall along the ray wins, and an axis with almost no movement is left out to
    // avoid dividing by zero. From the middle of a 100 x 50 rect, a ray to the right stops at t =
    // 50.
    float t = 1e30f;
    if (d.x > 1e-6f) t = std::min(t, (rect.max().x - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (rect.min.x - c.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (rect.max().y - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (rect.min.y - c.y) / d.y);
    return c + d * std::max(t, 0.0f);
}

void RadialFill(std::vector<UiVertex>& out, const UiRect& rect, glm::vec2 center, float from, float sweep,
                glm::vec4 color) {
    // The fill is a fan round `center`, with angles counted from `from`. It needs a break at each
    // corner it passes, or a straight edge would cut the corner off. Half of a Radial360 on a
    // square sweeps 180 degrees and gives 0, 45, 135 and 180, hence three triangles.
    std::vector<float> angles{0};
    const glm::vec2 corners[] = {rect.min, {rect.max().x, rect.min.y}, rect.max(), {rect.min.x, rect.max().y}};
    for (glm::vec2 k : corners) {
        const glm::vec2 d = k - center;
        // A corner that is the centre itself, as in Radial90, has no direction.
        if (glm::length(d) < 1e-4f) continue;
        // atan2 takes x before y to match the clockwise angles from straight up; adding 720 keeps
        // fmod's input positive, so the result lies in [0, 360).
        const float rel = std::fmod(glm::degrees(std::atan2(d.x, d.y)) - from + 720.0f, 360.0f);
        // Corners at either end of the sweep are dropped, since the end angles already cover them
        // and a repeat would add an empty triangle.
        if (rel > 1e-4f && rel < sweep - 1e-4f) angles.push_back(rel);
    }
    angles.push_back(sweep);
    std::sort(angles.begin(), angles.end());
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        const glm::vec2 a = EdgePoint(rect, center, Direction(from + angles[i]));
        const glm::vec2 b = EdgePoint(rect, center, Direction(from + angles[i + 1]));
        out.push_back(At(rect, center, color));
        out.push_back(At(rect, a, color));
        out.push_back(At(rect, b, color));
    }
}

// On-screen controls look pressed while a finger holds them, and disabled while switched off or
// inside a group that is not interactable, like buttons.
glm::vec4 HeldControlTint(SceneObject& o, bool& isControl) {
    // The flag separates a control that shows no tint from an object that has no control, as both
    // return white.
    isControl = true;
    if (auto* control = o.GetComponent<ui::HeldControl>()) {
        // HeldControl is reached by its own type, so the cast across to Component is what gives
        // access to enabled().
        const auto* component = dynamic_cast<const Component*>(control);
        if ((component && !component->enabled()) || !GroupsAllowInteraction(o)) return kDisabledTint;
        return control->held() ? kControlPressedTint : glm::vec4(1);
    }
    isControl = false;
    return glm::vec4(1);
}

glm::vec4 ButtonTint(Engine& engine, SceneObject& o) {
    bool isControl = false;
    const glm::vec4 control = HeldControlTint(o, isControl);
    // A held control decides the tint alone, even when the object also carries a Button.
    if (isControl) return control;
    Button* b = o.GetComponent<Button>();
    // A switched-off Button component leaves its graphics untinted; only an enabled one that
    // cannot be used is shown as disabled.
    if (!b || !b->enabled()) return glm::vec4(1);
    if (!b->IsInteractable()) return kDisabledTint;
    if (PointerInput* p = engine.FindSystem<PointerInput>(); p && p->IsPressed(o)) return kPressedTint;
    return glm::vec4(1);
}

void DrawGraphics(Engine& engine, SceneObject& o, RenderFrame& frame) {
    auto graphics = o.GetComponents<Graphic>();
    if (graphics.empty()) return;
    const UiRect rect = ScreenRectOf(o);
    // The group alpha scales only the fourth component, and the one tint applies to all graphics
    // of the object.
    const glm::vec4 tint = ButtonTint(engine, o) * glm::vec4(1, 1, 1, GroupAlpha(o));
    for (Graphic* g : graphics) {
        if (!g->enabled()) continue;
        const glm::vec4 color = g->color * tint;
        if (color.a <= 0) continue;
        UiDraw d;
        d.color = color;
        if (auto* text = dynamic_cast<Text*>(g)) {
            if (text->text.empty()) continue;
            d.kind = UiDraw::Kind::Text;
            d.text = text->text;
            // The size is scaled to the screen and rounded to whole units, but never below 1: 14
            // at a scale of 1.5 gives 21.
            d.fontSize = std::max(1, static_cast<int>(std::lround(text->fontSize * UiScaleOf(o))));
            d.alignment = text->alignment;
            d.rectMin = rect.min;
            d.rectSize = rect.size;
        } else if (auto* image = dynamic_cast<Image*>(g)) {
            d.texture = image->sprite.path;
            d.vertices = FillTriangles(rect, image->fillMethod, image->fillAmount(), color);
        } else if (auto* raw = dynamic_cast<RawImage*>(g)) {
            d.texture = raw->texture.path;
            d.image = raw->texture.pixels;
            d.vertices = FillTriangles(rect, FillMethod::None, 1, color);
        } else {
            continue;
        }
        // Text carries a rectangle and no vertices, so only triangle entries are dropped for being
        // empty, such as an image filled to 0.
        if (d.kind == UiDraw::Kind::Triangles && d.vertices.empty()) continue;
        frame.ui.push_back(std::move(d));
    }
}

void DrawSubtree(Engine& engine, SceneObject& o, RenderFrame& frame, bool layerRoot) {
    // An inactive object hides its whole subtree, because the walk stops before reaching the
    // children.
    if (!o.activeSelf()) return;
    // A disabled canvas further down cuts off its subtree in the same way; the root is exempt from
    // this check.
    if (!layerRoot)
        if (Canvas* c = o.GetComponent<Canvas>(); c && !c->enabled()) return;
    DrawGraphics(engine, o, frame);
    for (SceneObject* child : o.children()) DrawSubtree(engine, *child, frame, false);
}

void PushDisc(std::vector<UiVertex>& out, glm::vec2 c, float radius, glm::vec4 color) {
    // Twenty triangles of 18 degrees each approximate the circle; the fixed texture coordinate is
    // enough, as the disc is drawn without a texture.
    constexpr int kSegments = 20;
    for (int i = 0; i < kSegments; ++i) {
        const glm::vec2 a = c + Direction(360.0f * i / kSegments) * radius;
        const glm::vec2 b = c + Direction(360.0f * (i + 1) / kSegments) * radius;
        out.push_back({c, {0.5f, 0.5f}, color});
        out.push_back({a, {0.5f, 0.5f}, color});
        out.push_back({b, {0.5f, 0.5f}, color});
    }
}

}  // namespace

std::vector<UiVertex> FillTriangles(const UiRect& rect, FillMethod method, float amount, glm::vec4 color) {
    std::vector<UiVertex> out;
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (rect.size.x <= 0 || rect.size.y <= 0) return out;
    // None ignores the amount and is drawn whole even at 0.
    if (method != FillMethod::None && amount <= 0) return out;
    const glm::vec2 min = rect.min, max = rect.max();
    switch (method) {
        case FillMethod::None: PushQuad(out, rect, min, max, color); break;
        case FillMethod::Horizontal: PushQuad(out, rect, min, {min.x + rect.size.x * amount, max.y}, color); break;
        case FillMethod::Vertical: PushQuad(out, rect, min, {max.x, min.y + rect.size.y * amount}, color); break;
        // Pivots on the bottom left corner and sweeps from straight up towards the right.
        case FillMethod::Radial90: RadialFill(out, rect, min, 0, 90 * amount, color); break;
        case FillMethod::Radial180:
            // Pivots on the middle of the bottom edge and sweeps from left over the top to the
            // right, so an amount of 0.5 ends straight up.
            RadialFill(out, rect, {rect.center().x, min.y}, -90, 180 * amount, color);
            break;
        case FillMethod::Radial360: RadialFill(out, rect, rect.center(), 0, 360 * amount, color); break;
    }
    return out;
}

HudPlacement PlaceHudMarker(const glm::mat4& viewProjection, glm::vec3 world, glm::vec2 screen) {
    HudPlacement h;
    const glm::vec4 clip = viewProjection * glm::vec4(world, 1);
    const glm::vec2 center = screen * 0.5f;
    glm::vec2 d;
    if (clip.w > 1e-4f) {
        // Dividing by w gives -1 to 1 across the screen, which is then mapped to 0 to `screen`: a
        // clip x of 0 lands on the middle.
        const glm::vec2 p = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * screen;
        if (p.x >= kHudEdgeMargin && p.y >= kHudEdgeMargin && p.x <= screen.x - kHudEdgeMargin &&
            p.y <= screen.y - kHudEdgeMargin) {
            h.position = p;
            h.onScreen = true;
            return h;
        }
        d = p - center;
    } else {
        // Behind the camera the projection mirrors; the undivided x and y still point the right way.
        d = glm::vec2(clip) * center;
    }
    // A point straight behind the camera has no sideways direction, so its marker goes to the
    // bottom edge.
    if (glm::length(d) < 1e-4f) d = glm::vec2(0, -1);
    h.direction = glm::normalize(d);
    // On a screen narrower than two margins this becomes 0, which keeps the marker at the centre
    // instead of turning it round.
    const glm::vec2 half = glm::max(center - glm::vec2(kHudEdgeMargin), glm::vec2(0));
    // The nearer border limits the move. With `half` (600, 320) and direction (0.6, 0.8) the
    // limits are 1000 and 400, so the marker sits (240, 320) from the centre.
    float t = 1e30f;
    if (std::abs(h.direction.x) > 1e-6f) t = std::min(t, half.x / std::abs(h.direction.x));
    if (std::abs(h.direction.y) > 1e-6f) t = std::min(t, half.y / std::abs(h.direction.y));
    h.position = center + h.direction * t;
    return h;
}

void CollectUi(Engine& engine, RenderFrame& frame) {
    for (Canvas* canvas : RootCanvasesBackToFront(engine)) DrawSubtree(engine, canvas->object(), frame, true);
}

void CollectHudMarkers(Engine& engine, RenderFrame& frame) {
    // Without a camera the frame holds no collected view to project the markers with.
    if (!frame.hasCamera) return;
    HudMarkerManager* manager = HudMarkerManager::Find(engine);
    if (!manager) return;
    const glm::mat4 viewProjection = frame.view.projection * frame.view.view;
    for (HudMarker* m : manager->DrawnMarkers()) {
        const HudPlacement h = PlaceHudMarker(viewProjection, m->node().position(), frame.uiSize);
        const float half = kHudIconSize * 0.5f;
        // On screen the icon floats above its object with a pointer down to it, so that it never
        // hides the load or the place it marks; at the edge it points the way out.
        const glm::vec2 at = h.onScreen ? h.position + glm::vec2(0, kHudRaise) : h.position;
        UiDraw icon;
        icon.color = m->color;
        if (m->icon.empty()) {
            PushDisc(icon.vertices, at, half * 0.7f, m->color);
        } else {
            icon.texture = m->icon.path;
            const UiRect r{at - glm::vec2(half), glm::vec2(kHudIconSize)};
            icon.vertices = FillTriangles(r, FillMethod::None, 1, m->color);
        }
        frame.ui.push_back(std::move(icon));
        UiDraw arrow;
        if (h.onScreen) {
            const glm::vec2 tip = h.position + glm::vec2(0, kHudPointerGap);
            // The factor 0.7 matches the disc's radius, so the pointer's base meets the bottom of
            // the disc.
            const glm::vec2 base = at - glm::vec2(0, half * 0.7f);
            arrow.vertices = {{tip, {0.5f, 0.5f}, m->color},
                              {base + glm::vec2(8, 0), {0.5f, 0.5f}, m->color},
                              {base - glm::vec2(8, 0), {0.5f, 0.5f}, m->color}};
        } else {
            // `side` is `dir` turned a quarter turn, (1, 0) becoming (0, 1), so the arrow is 14
            // long and 20 wide and starts 2 beyond half the icon's size.
            const glm::vec2 dir = h.direction, side(-dir.y, dir.x);
            const glm::vec2 base = h.position + dir * (half + 2);
            arrow.vertices = {{base + dir * 14.0f, {0.5f, 0.5f}, m->color},
                              {base + side * 10.0f, {0.5f, 0.5f}, m->color},
                              {base - side * 10.0f, {0.5f, 0.5f}, m->color}};
        }
        frame.ui.push_back(std::move(arrow));
    }
}

}  // namespace gw
