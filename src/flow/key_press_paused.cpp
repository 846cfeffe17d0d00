/*
 * Polls four keys every update and sets the engine's time scale from the one pressed; the keys are
 * level data, the scales are fixed here.
 */
#include "flow/key_press_paused.h"

#include "platform/core/engine.h"
#include "platform/core/type_builder.h"
#include "platform/input/input.h"

namespace gw {

void KeyPressPaused::Register(TypeBuilder<KeyPressPaused>& t) {
    t.Field("motionSlow0", &KeyPressPaused::motionSlow0);
    t.Field("motionSlow1", &KeyPressPaused::motionSlow1);
    t.Field("motionMedium", &KeyPressPaused::motionMedium);
    t.Field("motionFast", &KeyPressPaused::motionFast);
}
GW_REGISTER_COMPONENT(KeyPressPaused)

void KeyPressPaused::Update() {
    const Input& input = engine().System<Input>();
    // A scale of 0.05 runs play at a twentieth of normal speed. Releasing the key restores
    // nothing: the scale stays until something writes it again.
    const std::pair<int, float> keys[] = {
        {motionSlow0, 0.0f}, {motionSlow1, 0.05f}, {motionMedium, 0.3f}, {motionFast, 1.0f}};
    for (auto [key, scale] : keys) {
        if (!input.GetKeyDown(key)) continue;
        engine().time().timeScale = scale;
        return;
    }
}

}  // namespace gw
