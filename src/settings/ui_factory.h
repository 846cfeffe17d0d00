#pragma once
// Small helpers for screens that build their UI from code (the settings screen, the touch-layout
// editor): panels, labels and buttons as children of a parent element, in the canvas's units.
#include <functional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/ui/text.h"

namespace gw {

class SceneObject;
class Button;

namespace ui_factory {

inline const glm::vec4 kInk{0.12f, 0.12f, 0.14f, 1};
inline const glm::vec4 kPaper{1, 0.97f, 0.88f, 1};
inline const glm::vec4 kAccent{0.95f, 0.72f, 0.1f, 1};
inline const glm::vec4 kWarning{0.8f, 0.15f, 0.1f, 1};

struct Place {
    glm::vec2 anchor{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 position{0};
    glm::vec2 size{100, 40};
};

// An element with a rectangle at `place`; with `color` alpha above 0 it also has an Image.
SceneObject& Panel(SceneObject& parent, const std::string& name, const Place& place, glm::vec4 color);
// A panel that covers its parent.
SceneObject& Fill(SceneObject& parent, const std::string& name, glm::vec4 color);
// A text that does not take the pointer.
Text& Label(SceneObject& parent, const std::string& name, const std::string& text, const Place& place, int fontSize,
            TextAnchor alignment = TextAnchor::MiddleCenter, glm::vec4 color = kInk);
// A button with a centred label child named "Label"; `onClick` runs on every click.
Button& LabelledButton(SceneObject& parent, const std::string& name, const std::string& text, const Place& place,
                       std::function<void()> onClick, int fontSize = 26);
// The "Label" text of a button made above.
Text* ButtonLabel(SceneObject& button);
// Sets the text of the element at `path` below `root`: its own Text, or its button label.
void SetText(SceneObject* root, const std::string& path, const std::string& text);

}  // namespace ui_factory
}  // namespace gw
