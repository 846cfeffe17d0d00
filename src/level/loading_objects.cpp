/*
 * Switches an object's first child off on trigger entry and on again at exit, both through one
 * helper that matches by name.
 */
#include "level/loading_objects.h"

#include "platform/physics/collider.h"
#include "platform/core/type_builder.h"

namespace gw {

void LoadingObjects::Register(TypeBuilder<LoadingObjects>& t) { t.Field("objectName", &LoadingObjects::objectName); }
GW_REGISTER_COMPONENT(LoadingObjects)

void LoadingObjects::OnTriggerEnter(Collider& other) { ShowIndicator(other, false); }

void LoadingObjects::OnTriggerExit(Collider& other) { ShowIndicator(other, true); }

void LoadingObjects::ShowIndicator(Collider& other, bool show) {
    SceneObject& o = other.object();
    if (o.name != objectName) return;
    // Only child 0 is touched, so the indicator must stay first.
    Node* first = o.node().child(0);
    if (first && first->object()) first->object()->SetActive(show);
}

}  // namespace gw
