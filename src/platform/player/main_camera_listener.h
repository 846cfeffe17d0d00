#pragma once
// The player hears from the main camera (Camera::main): at every frame's end, before the audio
// system sends its spatial sources, the camera's pose is handed to it (AudioSystem::SetListenerPose),
// or taken away while no camera is enabled. A standing system: every engine has one.
#include "platform/core/engine_system.h"

namespace gw {

class Engine;

class MainCameraListener : public EngineSystem {
public:
    explicit MainCameraListener(Engine& engine) : engine_(engine) {}
    void FrameEnd() override;

private:
    Engine& engine_;
};

}  // namespace gw
