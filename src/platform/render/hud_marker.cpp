/*
 * Registers the two marker components' fields and operations by name, and gathers the markers to
 * draw by checking the manager's state first and then each marker's.
 */
#include "platform/render/hud_marker.h"

#include "platform/core/engine.h"
#include "platform/core/type_builder.h"

namespace gw {

void HudMarker::Register(TypeBuilder<HudMarker>& t) {
    t.Field("icon", &HudMarker::icon);
    t.Field("color", &HudMarker::color);
    t.Field("visible", &HudMarker::visible);
    t.Op("Show", &HudMarker::Show);
    t.Op("Hide", &HudMarker::Hide);
}
GW_REGISTER_COMPONENT(HudMarker)

void HudMarkerManager::Register(TypeBuilder<HudMarkerManager>& t) {
    t.Field("render", &HudMarkerManager::render);
    t.Op("SetRender", &HudMarkerManager::SetRender);
}
GW_REGISTER_COMPONENT(HudMarkerManager)

HudMarkerManager* HudMarkerManager::Find(Engine& engine) { return engine.FindObjectOfType<HudMarkerManager>(); }

// The list is built anew on each call and does not own its markers, so use it before any of them
// can be destroyed.
std::vector<HudMarker*> HudMarkerManager::DrawnMarkers() const {
    std::vector<HudMarker*> out;
    if (!render || !isActiveAndEnabled()) return out;
    for (HudMarker* m : engine().FindObjectsOfType<HudMarker>())
        if (m->visible && m->isActiveAndEnabled()) out.push_back(m);
    return out;
}

}  // namespace gw
