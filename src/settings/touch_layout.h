#pragma once
// The player's own layout of the on-screen controls. Put it on the panel that holds the current
// machine's TouchButtons and TouchSticks (the in-play panel). Each control's rectangle (anchored
// position and size) is saved in the settings store per machine and per screen orientation, under
// "touch.<machine>.<landscape|portrait>" as {"<path below the panel>": [x, y, w, h]}, and applied
// before the first frame and whenever the orientation changes.
//
// `machine` names the layout; left empty it is the names of the panel's children that hold an
// active control, joined by "+" (the control groups of the machine in play).
//
// Edit mode (BeginEdit, from the settings screen): an overlay canvas puts a handle over every
// active control: dragging a handle moves its control, dragging the handle's corner ("Resize")
// resizes it. The overlay's Done saves and leaves; Reset puts the authored layout back and forgets
// the saved one. A handle is named by its control's path with "." for "/"
// (TouchLayoutEditor/Handles/SwingControls.SwingLeft, its corner .../Resize). While editing, the controls show (the in-play panel is active) and take no input.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/component.h"

namespace gw {

template <class T>
class TypeBuilder;

class TouchLayout : public Component {
public:
    static constexpr float kMinimumSize = 48;
    std::string machine;

    static void Register(TypeBuilder<TouchLayout>& t);

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void BeginEdit(std::function<void()> onDone = {});
    void Edit() { BeginEdit(); }
    void EndEdit();
    void ResetLayout();
    bool editing() const { return static_cast<bool>(overlay_); }
    std::string LayoutKey();

    // Moves `control` so that its pivot is at `screenPoint`, or resizes it (canvas units).
    void MoveControl(SceneObject& control, glm::vec2 screenPoint);
    void ResizeControl(SceneObject& control, glm::vec2 size);

private:
    struct Rect {
        glm::vec2 position{0};
        glm::vec2 size{0};
    };
    std::vector<SceneObject*> Controls(bool activeOnly);
    std::string RelativePath(SceneObject& control);
    void RememberAuthored();
    void RestoreAuthored();
    void ApplySaved();
    void Save();
    void BuildOverlay();
    void PlaceHandles();
    static bool Portrait(Engine& engine);

    std::map<std::string, Rect> authored_;
    bool portrait_ = false;
    bool started_ = false;
    Ref<SceneObject> overlay_;
    std::function<void()> onDone_;
    bool gamePlayWasActive_ = false;
    bool pauseWasActive_ = false;
};

}  // namespace gw
