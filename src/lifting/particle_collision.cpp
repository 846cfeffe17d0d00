#include "lifting/particle_collision.h"

#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/animation/material_tweens.h"
#include "platform/core/type_builder.h"

namespace gw {

namespace {
constexpr float kFadeSeconds = 1.0f;
}

void ParticleCollision::Register(TypeBuilder<ParticleCollision>& t) {
    t.Field("useTag", &ParticleCollision::useTag);
    t.Field("usefade", &ParticleCollision::usefade);
    t.Field("hide_otherobect", &ParticleCollision::hide_otherobect);
    t.Field("otherTag", &ParticleCollision::otherTag);
    t.Field("onPartcileCollision", &ParticleCollision::onPartcileCollision);
}
GW_REGISTER_COMPONENT(ParticleCollision)

void ParticleCollision::OnParticleCollision(SceneObject& other) {
    if (other.tag != otherTag) return;
    // Particles of one step are reported together: once the first has switched the collider off,
    // the rest of that step hit nothing any more (a single pour counted as several loads).
    if (auto* c = other.GetComponent<Collider>(); c && !c->enabled()) return;
    // The handlers may deactivate or destroy the object; hold a handle across them.
    Ref<SceneObject> hit = other.ref();
    onPartcileCollision.Invoke();
    SceneObject* o = hit.get();
    if (!o) return;
    if (auto* c = o->GetComponent<Collider>()) c->SetEnabled(false);
    if (auto* r = o->GetComponent<MeshRenderer>()) tweens::MaterialAlpha(*r, 1.0f, kFadeSeconds);
}

}  // namespace gw
