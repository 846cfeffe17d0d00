/*
 * Turns particle hits into a rising surface: a matching report raises it or, once it stands at the
 * limit, closes filling and raises the event.
 */
#include "lifting/mixture_fill.h"

#include "platform/core/engine.h"
#include "platform/core/type_builder.h"

namespace gw {

void MixtureFill::Register(TypeBuilder<MixtureFill>& t) {
    t.Field("otherTag", &MixtureFill::otherTag);
    t.Field("filling_speed", &MixtureFill::filling_speed);
    t.Field("max_fill", &MixtureFill::max_fill);
    t.Field("OnFillCompleted", &MixtureFill::OnFillCompleted);
}
GW_REGISTER_COMPONENT(MixtureFill)

void MixtureFill::OnParticleCollision(SceneObject& other) {
    if (other.tag != otherTag || !fillCompelted) return;
    Node& surface = other.node();
    glm::vec3 p = surface.localPosition();
    if (p.y < max_fill) {
        // Added per report, not per frame: at speed 0.1 and a 0.02 s frame, ten hits add 10 ×
        // 0.002 = 0.02.
        p.y += filling_speed * engine().time().frameDelta;
        surface.SetLocalPosition(p);
        return;
    }
    // Cleared before the event, so a handler that leads back here finds filling closed and cannot
    // raise it twice.
    fillCompelted = false;
    OnFillCompleted.Invoke();
}

}  // namespace gw
