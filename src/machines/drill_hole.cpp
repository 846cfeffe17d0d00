/*
 * Plays one drilling as a timed movement between two events. The trigger handler stores the rod's
 * pose, takes the controls and starts the clock; the frame handler then poses the rod from the
 * elapsed time, and at progress 1 restores it and returns the controls. `drilling` and `drilled`
 * carry the state between the two handlers.
 */
#include "machines/drill_hole.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "machines/driller.h"
#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_builder.h"
#include "platform/physics/collider.h"

namespace gw {

void DrillHole::Register(TypeBuilder<DrillHole>& t) {
    t.Field("otherTag", &DrillHole::otherTag);
    t.Field("driller", &DrillHole::driller);
    t.Field("rod", &DrillHole::rod);
    t.Field("seconds", &DrillHole::seconds);
    t.Field("depth", &DrillHole::depth);
    t.Field("spinSpeed", &DrillHole::spinSpeed);
    t.Field("onStart", &DrillHole::onStart);
    t.Field("onDrilled", &DrillHole::onDrilled);
    t.Field("drilling", &DrillHole::drilling);
    t.Field("drilled", &DrillHole::drilled);
    t.Field("progress", &DrillHole::progress);
}
GW_REGISTER_COMPONENT(DrillHole)

void DrillHole::OnTriggerEnter(Collider& other) {
    if (drilling || drilled || other.object().tag != otherTag) return;
    drilling = true;
    elapsed_ = 0.0f;
    progress = 0.0f;
    if (Node* r = rod.get()) {
        rodPosition_ = r->localPosition();
        rodEuler_ = r->localEulerAngles();
    }
    if (Driller* d = driller.get()) d->canControll = false;
    onStart.Invoke();
}

void DrillHole::Update() {
    if (!drilling) return;
    elapsed_ += engine().time().deltaTime();
    // Zero or negative `seconds` skips the division and ends the drilling on its first frame.
    progress = seconds > 0.0f ? std::min(elapsed_ / seconds, 1.0f) : 1.0f;
    if (progress < 1.0f) {
        // With depth 0.35 the rod is about 0.25 in at progress 0.25 and 0.35 in at 0.5.
        PoseRod(elapsed_ * spinSpeed, depth * std::sin(progress * std::numbers::pi_v<float>));
        return;
    }
    // A frame seldom lands on exactly 1, so the stored pose is written once more without offsets.
    PoseRod(0.0f, 0.0f);
    drilling = false;
    drilled = true;
    if (Driller* d = driller.get()) d->canControll = true;
    onDrilled.Invoke();
}

// The rod hangs from the drill head along the head's -y: turning it about its own y spins it, and
// moving it along -y pushes the bit into the face.
void DrillHole::PoseRod(float spunDegrees, float inwards) {
    Node* r = rod.get();
    if (!r) return;
    r->SetLocalPosition(rodPosition_ + glm::vec3(0.0f, -inwards, 0.0f));
    r->SetLocalEulerAngles(rodEuler_ + glm::vec3(0.0f, std::fmod(spunDegrees, 360.0f), 0.0f));
}

}  // namespace gw
