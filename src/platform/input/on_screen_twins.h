#pragma once
// A key or gamepad input stands for the on-screen buttons that drive the same thing: while a bound
// input is down, the active TouchButtons working one of its actions (same axis, same sign) count as
// pressed, so what level data binds to their Button's press and release (help steps, sounds, a
// crane's release on click) happens for keys and pads as it does for a finger.
//
// Press raises each twin's Button onPointerDown; Release raises onPointerUp and then onClick, as a
// finger lifted over the button it pressed would. A twin found on Press gets its release even if it
// has been hidden meanwhile (its Button then refuses it as it would a pointer's); twins shown while
// the input is held are not pressed until the next press.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/input/bindings.h"

namespace gw {

class Engine;

class OnScreenTwins {
public:
    // `source` is the input's own name (one key, one pad button, one half of a pad axis); pressing
    // a source that is already down does nothing.
    void Press(Engine& engine, const std::string& source, const std::vector<ControlAction>& actions);
    void Release(const std::string& source);
    void ReleaseWhere(const std::function<bool(const std::string& source)>& which);

private:
    std::map<std::string, std::vector<Ref<SceneObject>>> pressed_;
};

}  // namespace gw
