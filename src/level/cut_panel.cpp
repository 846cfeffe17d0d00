/*
 * The trigger switches the colliders and the body over at once, but the push is left to
 * FixedUpdate, which counts `stepsSinceCut_` from 0 to 2 and then calls Fall. `away_` keeps the
 * direction of the cut until then.
 */
#include "level/cut_panel.h"

#include <glm/geometric.hpp>

#include "platform/core/node.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_builder.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/hud_marker.h"

namespace gw {

void CutPanel::Register(TypeBuilder<CutPanel>& t) {
    t.Field("otherTag", &CutPanel::otherTag);
    t.Field("push", &CutPanel::push);
    t.Field("tip", &CutPanel::tip);
    t.Field("onCut", &CutPanel::onCut);
    t.Field("cut", &CutPanel::cut);
}
GW_REGISTER_COMPONENT(CutPanel)

void CutPanel::OnTriggerEnter(Collider& other) {
    if (cut || other.object().tag != otherTag) return;
    // Set before anything else happens, so neither a second collider nor a listener of onCut can
    // cut the panel again.
    cut = true;
    glm::vec3 away = node().position() - other.node().position();
    away.y = 0;
    // Height is left out to keep the push level. A cutter straight above or below leaves almost no
    // length to normalize, so the panel's forward stands in.
    away_ = glm::length(away) > 1e-4f ? glm::normalize(away) : node().forward();
    for (Collider* c : object().GetComponentsInChildren<Collider>(true))
        c->SetEnabled(!c->isTrigger);
    if (HudMarker* marker = GetComponent<HudMarker>()) marker->Hide();
    if (Rigidbody* body = GetComponent<Rigidbody>()) {
        body->isKinematic = false;
        body->WakeUp();
        stepsSinceCut_ = 0;
    }
    onCut.Invoke();
}

void CutPanel::FixedUpdate() {
    // -1 means no fall is pending and 2 that it is done; the second call after the cut is the one
    // that pushes.
    if (stepsSinceCut_ < 0 || stepsSinceCut_ > 1) return;
    if (++stepsSinceCut_ == 2) Fall();
}

void CutPanel::Fall() {
    Rigidbody* body = GetComponent<Rigidbody>();
    if (!body) return;
    // With `away_` (1, 0, 0) and the defaults the panel moves at 1.5 m/s along x and turns at (0,
    // 0, -2), which carries its top towards +x.
    body->SetVelocity(away_ * push);
    // Top away from the cutter: a turn about the horizontal axis across the push.
    body->SetAngularVelocity(glm::cross(glm::vec3(0, 1, 0), away_) * tip);
}

}  // namespace gw
