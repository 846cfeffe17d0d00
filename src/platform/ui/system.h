#pragma once
// The UI's view of the screen: its size in pixels (origin at the bottom left), which every root
// canvas covers. Created on first use with engine.System<UiSystem>(); a RectTransform creates it
// when it wakes.
//
// At each frame's end it brings every rectangle node and its scene node into agreement (see
// RectTransform::ScreenRect), so anchored positions read between frames reflect node moves made
// during the frame (a drag that set a world position, a node tween). The pass goes down from each
// root canvas, so every rectangle is worked out once from its parent's.
#include <cstdint>

#include <glm/vec2.hpp>

#include "platform/core/engine_system.h"

namespace gw {

class Engine;

class UiSystem : public EngineSystem {
public:
    static constexpr glm::vec2 kDefaultScreenSize{1280, 720};

    explicit UiSystem(Engine& engine) : engine_(engine) {}

    glm::vec2 screenSize() const { return screen_; }
    // A screen taller than wide: a phone held upright.
    bool portrait() const { return screen_.y > screen_.x; }
    // Sizes below one pixel are raised to one.
    void SetScreenSize(glm::vec2 size);

    void FrameEnd() override;

private:
    Engine& engine_;
    uint64_t pass_ = 0;
    glm::vec2 screen_ = kDefaultScreenSize;
};

}  // namespace gw
