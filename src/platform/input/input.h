#pragma once
// Named virtual control axes in [-1, 1] and key-down queries. Sources (on-screen buttons and sticks,
// keyboard, gamepad, the scenario runner) write values; machines read them every physics step.
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/engine_system.h"

namespace gw {

class Input : public EngineSystem {
public:
    float GetAxis(std::string_view name) const;
    // Holds until changed. Values are clamped to [-1, 1].
    void SetAxis(std::string_view name, float value);
    // Several sources may feed one axis (two buttons, a key and a stick): each writes its own share
    // and the axis reads their clamped sum.
    void SetAxisSource(std::string_view axis, std::string_view source, float value);
    const std::map<std::string, float, std::less<>>& axes() const { return axes_; }

    // A key pressed now is down during the next frame only.
    void PressKey(int key);
    bool GetKeyDown(int key) const { return down_.count(key) > 0; }

    // At the start of a frame the pressed keys become this frame's key-downs.
    void BeginFrame();
    void FrameBegin() override { BeginFrame(); }

private:
    void Recompute(std::string_view axis);
    std::map<std::string, float, std::less<>> axes_;
    std::map<std::string, std::map<std::string, float>, std::less<>> sources_;
    std::set<int> pressed_;
    std::set<int> down_;
};

}  // namespace gw
