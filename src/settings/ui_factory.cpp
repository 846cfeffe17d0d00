/*
 * Builds UI elements in code by creating a child object and giving it a RectTransform and the
 * components it needs. The labels and buttons are made from Panel and Fill, and the object name
 * "Label" is what ties LabelledButton to ButtonLabel and SetText.
 */
#include "settings/ui_factory.h"

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace gw::ui_factory {

namespace {

SceneObject& Child(SceneObject& parent, const std::string& name) {
    return parent.scene()->CreateObject(name, &parent);
}

}  // namespace

SceneObject& Panel(SceneObject& parent, const std::string& name, const Place& place, glm::vec4 color) {
    SceneObject& o = Child(parent, name);
    auto* rt = o.AddComponent<RectTransform>();
    // Both anchors on one point make the size absolute, so it does not stretch with the parent.
    rt->anchorMin = rt->anchorMax = place.anchor;
    rt->pivot = place.pivot;
    rt->anchoredPosition = place.position;
    rt->size = place.size;
    // With zero alpha there is no Image at all, so the element is a bare container.
    if (color.a > 0) o.AddComponent<Image>()->color = color;
    return o;
}

SceneObject& Fill(SceneObject& parent, const std::string& name, glm::vec4 color) {
    SceneObject& o = Child(parent, name);
    auto* rt = o.AddComponent<RectTransform>();
    rt->anchorMin = glm::vec2(0);
    rt->anchorMax = glm::vec2(1);
    // The anchors already span the parent; any size here would be added to that span.
    rt->size = glm::vec2(0);
    if (color.a > 0) o.AddComponent<Image>()->color = color;
    return o;
}

Text& Label(SceneObject& parent, const std::string& name, const std::string& text, const Place& place, int fontSize,
            TextAnchor alignment, glm::vec4 color) {
    SceneObject& o = Panel(parent, name, place, glm::vec4(0));
    auto* t = o.AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = alignment;
    t->color = color;
    t->raycastTarget = false;
    return *t;
}

Button& LabelledButton(SceneObject& parent, const std::string& name, const std::string& text, const Place& place,
                       std::function<void()> onClick, int fontSize) {
    SceneObject& o = Panel(parent, name, place, kAccent);
    auto* b = o.AddComponent<Button>();
    b->onClick.AddListener(std::move(onClick));
    SceneObject& label = Fill(o, "Label", glm::vec4(0));
    auto* t = label.AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = kInk;
    // The label covers the whole button, so it must let presses through to it.
    t->raycastTarget = false;
    return *b;
}

Text* ButtonLabel(SceneObject& button) {
    SceneObject* label = button.Find("Label");
    return label ? label->GetComponent<Text>() : nullptr;
}

void SetText(SceneObject* root, const std::string& path, const std::string& text) {
    SceneObject* o = root ? root->Find(path) : nullptr;
    if (!o) return;
    // An element's own Text comes first, and only without one is a child named "Label" tried. A
    // null root, an unknown path or an element with neither changes nothing.
    if (auto* t = o->GetComponent<Text>()) t->text = text;
    else if (Text* label = ButtonLabel(*o)) label->text = text;
}

}  // namespace gw::ui_factory
