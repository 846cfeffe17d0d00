#include "platform/player/main_camera_listener.h"

#include "platform/audio/system.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"

namespace gw {

void MainCameraListener::FrameEnd() {
    // Sounds start by creating the audio system; until one has, there is no one to tell.
    AudioSystem* audio = engine_.FindSystem<AudioSystem>();
    if (!audio) return;
    if (const Camera* camera = Camera::main(engine_))
        audio->SetListenerPose(camera->node().position(), camera->node().rotation());
    else
        audio->ClearListenerPose();
}

GW_STANDING_SYSTEM(MainCameraListener);

}  // namespace gw
