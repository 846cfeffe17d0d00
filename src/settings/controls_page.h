#pragma once
// The controls tab of the settings screen: the excavator lever pattern, the touch-layout editor,
// a reset, and the rebinding list, one row per action of ControlBindings with its keyboard and
// gamepad inputs. Clicking an input starts a capture ("press a key"); the answer is bound at once
// and inputs that now serve other actions too are named in the row's conflict text.
//
// Element paths from the window: Controls/Levers/Value, Controls/Levers/Help, Controls/EditTouch,
// Controls/Reset, Controls/Rows/<action id>/{Name,Keyboard,Gamepad,Conflict} (action ids as
// "ExcvatorArm+"), Controls/Previous, Controls/Next, Controls/Page.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/ref.h"
#include "platform/input/control_bindings.h"

namespace gw {

class Engine;
class SceneObject;

class ControlsPage {
public:
    static constexpr int kRowsPerPage = 6;

    // `closeScreen` closes the settings screen; `openScreen` opens it again (after touch editing).
    ControlsPage(Engine& engine, SceneObject& window, std::function<void()> closeScreen,
                 std::function<void()> openScreen);

    void Refresh();
    // Finishes a capture once the player has answered it.
    void Update();
    void CancelCapture();

private:
    void BuildRow(SceneObject& rows, const ControlAction& action, int index);
    void StartCapture(const ControlAction& action, InputDevice device);
    void EditTouchLayout();
    std::string InputsText(const ControlAction& action, InputDevice device);
    std::string ConflictText(const ControlAction& action);
    void SetText(const std::string& path, const std::string& text);

    Engine& engine_;
    Ref<SceneObject> page_;
    std::vector<ControlAction> actions_;
    int pageIndex_ = 0;
    std::optional<std::pair<ControlAction, InputDevice>> pending_;
    std::function<void()> close_;
    std::function<void()> open_;
};

}  // namespace gw
