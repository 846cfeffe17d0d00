/*
 * Tilts a loader body one step per physics step, and lets the door and the sand follow only when
 * StepDrive reports that the body moved. At either limit all three therefore stay as they are.
 */
#include "machines/loader.h"

#include "machines/joint_drive.h"
#include "platform/core/node.h"
#include "platform/physics/particle_system.h"
#include "platform/core/type_builder.h"

namespace gw {

void Loader::Register(TypeBuilder<Loader>& t) {
    t.Field("sandParticles", &Loader::sandParticles);
    t.Field("maxparticles", &Loader::maxparticles);
    t.Field("minBody", &Loader::minBody);
    t.Field("maxBody", &Loader::maxBody);
    t.Field("angle", &Loader::angle);
    t.Field("StateBody", &Loader::StateBody);
    t.Field("body", &Loader::body);
    t.Field("door", &Loader::door);
    t.Field("vec", &Loader::vec);
    t.Field("percentage", &Loader::percentage);
    t.Op("PercentageParticle", &Loader::PercentageParticle);
}
GW_REGISTER_COMPONENT(Loader)

void Loader::Start() {
    // Overwrites loaded values: the step is always 0.4 degrees about z, and so 0.8 for the door.
    vec = glm::vec3(0, 0, 0.4f);
    StateBody = 0;
}

void Loader::FixedUpdate() {
    Node* b = body.get();
    if (!b) return;
    constexpr int kZ = 2;
    int direction = StateBody == 1 ? -1 : StateBody == 0 ? 1 : 0;
    if (direction == 0) return;
    if (!JointDrive::StepDrive(*b, kZ, minBody, maxBody, vec, direction, angle)) return;
    if (Node* d = door.get()) d->SetLocalEulerAngles(d->localEulerAngles() + 2.0f * vec * static_cast<float>(direction));
    PercentageParticle(angle);
}

void Loader::PercentageParticle(float tested) {
    if (tested >= 0) return;
    // `tested` is the angle before this step's move. With minBody -60, -15 gives 0.25, or 250 of
    // 1000 particles. minBody must not be 0, as it is the divisor.
    percentage = tested / minBody;
    ParticleSystem* sand = sandParticles.get();
    if (!sand) return;
    sand->maxParticles = static_cast<int>(percentage * static_cast<float>(maxparticles));
    sand->object().SetActive(sand->maxParticles > 50);
}

}  // namespace gw
