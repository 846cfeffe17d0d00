#include "flow/level_tile_score.h"

#include "flow/level_record.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace gw {

namespace {

const glm::vec4 kStrip{0.08f, 0.09f, 0.11f, 0.85f};
const glm::vec4 kGold{0.95f, 0.72f, 0.1f, 1};
const glm::vec4 kWhite{0.96f, 0.96f, 0.98f, 1};
const glm::vec4 kDone{0.25f, 0.75f, 0.3f, 1};
constexpr float kDoneSide = 26;

// A child with a rectangle from `anchorMin` to `anchorMax` of the parent, grown by `size` and
// placed by `position` from the anchors' pivot.
SceneObject& Element(SceneObject& parent, const std::string& name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                     glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
    SceneObject& o = parent.scene()->CreateObject(name, &parent);
    auto* rt = o.AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->anchoredPosition = position;
    rt->size = size;
    return o;
}

void Backing(SceneObject& o, glm::vec4 color) {
    auto* image = o.AddComponent<Image>();
    image->color = color;
    image->raycastTarget = false;
}

// A text over `o` inset 4 units from its left edge and `rightInset` from its right.
void Label(SceneObject& o, const std::string& text, int fontSize, glm::vec4 color, TextAnchor alignment,
           float rightInset = 4) {
    SceneObject& label = Element(o, "Label", {0, 0}, {1, 1}, {0, 0.5f}, {4, 0}, {-4 - rightInset, 0});
    auto* t = label.AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = alignment;
    t->raycastTarget = false;
}

}  // namespace

void AddLevelTileScore(SceneObject& tile, const std::string& title, const LevelRecord& record) {
    SceneObject& score = Element(tile, "Score", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    if (!title.empty()) {
        SceneObject& name = Element(score, "Name", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 26});
        Backing(name, kStrip);
        // A finished level's name keeps clear of the done mark in the corner.
        if (record.done()) Label(name, title, 16, kWhite, TextAnchor::MiddleLeft, kDoneSide + 4);
        else Label(name, title, 16, kWhite, TextAnchor::MiddleCenter);
    }
    if (!record.done()) return;
    SceneObject& stars = Element(score, "Stars", {1, 0}, {1, 0}, {1, 0}, {-6, 6}, {84, 30});
    Backing(stars, kStrip);
    Label(stars, StarsText(record.stars), 22, kGold, TextAnchor::MiddleCenter);
    SceneObject& done = Element(score, "Done", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {kDoneSide, kDoneSide});
    Backing(done, kDone);
    Label(done, "\u2713", 18, kWhite, TextAnchor::MiddleCenter);
}

}  // namespace gw
