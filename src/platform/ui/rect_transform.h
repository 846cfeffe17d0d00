#pragma once
// A UI element's rectangle node, laid out as in common UI toolkits: anchors are fractions of the
// parent's rectangle, the pivot a fraction of the element's own, and the anchored position the
// pivot's offset (pixels) from the anchor reference point. Rectangles are in screen pixels with
// the origin at the bottom left; a root canvas (a Canvas with no Canvas above it) covers the whole
// screen (UiSystem::screenSize).
//
// Sizes and anchored positions are in the canvas's units: pixels times the factor of a
// CanvasScaler on the root canvas (1 without one).
//
// Only rectangle data is used: the parents' node positions, rotations and scales play no part.
// An object without a RectTransform between an element and its canvas passes its parent's
// rectangle through.
#include <cstdint>

#include <glm/vec2.hpp>

#include "platform/core/component.h"

namespace gw {

template <class T>
class TypeBuilder;

struct UiRect {
    glm::vec2 min{0};
    glm::vec2 size{0};

    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    // Edges included.
    bool Contains(glm::vec2 p) const;
};

class RectTransform : public Component {
public:
    // Plain fields: level data, tweens and the scenario runner write them directly.
    glm::vec2 anchoredPosition{0};
    // With point anchors (anchorMin == anchorMax on an axis) the element's size on that axis; with
    // stretched anchors it is added to the anchors' span (0 = exactly the span, -20 = 10 px in from
    // each edge).
    glm::vec2 size{100, 100};
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};

    static void Register(TypeBuilder<RectTransform>& t);
    void Awake() override;

    // The element's rectangle on the screen. Also keeps the scene node in step with the rectangle,
    // both ways: the node's world position is the pivot's screen point (x, y; z untouched). When
    // only the node's local position changed since the last call (a drag setting its position, a
    // node tween), the anchored position is taken from the node; otherwise the node is placed
    // from the anchored position.
    UiRect ScreenRect();
    // The pivot's screen point.
    glm::vec2 ScreenPosition();
    // Sets the anchored position that puts the pivot on `screenPoint`.
    void SetScreenPosition(glm::vec2 screenPoint);
    // ScreenRect with the parent's rectangle and the canvas's scale already known (the UI's
    // top-down pass at the end of a frame, which stamps each element with its pass number).
    UiRect LayOutIn(const UiRect& parent, float scale, uint64_t pass);
    uint64_t layoutPass() const { return layoutPass_; }

private:
    // The pivot's screen point when the anchored position is zero.
    glm::vec2 AnchorReference(const UiRect& parent) const;
    UiRect Layout(const UiRect& parent, float scale) const;
    void SyncNode(const UiRect& parent, float scale);

    uint64_t layoutPass_ = 0;
    bool synced_ = false;
    glm::vec2 syncedAnchored_{0};
    glm::vec3 syncedLocal_{0};
};

// The screen rectangle of any object: its RectTransform's, the screen for a root canvas, its
// parent's for an object without a RectTransform, the screen for an object with neither above it.
UiRect ScreenRectOf(SceneObject& object);
// True when `object` carries a Canvas and no ancestor does.
bool IsRootCanvas(const SceneObject& object);
// True when `object` or an ancestor carries a Canvas.
bool UnderCanvas(const SceneObject& object);

}  // namespace gw
