/*
 * Swaps a RectTransform's five layout values between a landscape and a portrait set when the
 * screen's orientation no longer matches applied_. The set not on show is parked, landscape in
 * landscape_ and portrait in the public fields, so each switch must save the shown values before
 * writing the others.
 */
#include "platform/ui/portrait_placement.h"

#include "platform/core/engine.h"
#include "platform/core/type_builder.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/system.h"

namespace gw {

namespace {

// Compares both components together: a pair counts as unset only when x and y are both kKeep, so
// setting one alone means setting the other too.
glm::vec2 OrKept(glm::vec2 portrait, glm::vec2 landscape) {
    return portrait == glm::vec2(PortraitPlacement::kKeep) ? landscape : portrait;
}

}  // namespace

void PortraitPlacement::Register(TypeBuilder<PortraitPlacement>& t) {
    t.Field("anchoredPosition", &PortraitPlacement::anchoredPosition);
    t.Field("size", &PortraitPlacement::size);
    t.Field("anchorMin", &PortraitPlacement::anchorMin);
    t.Field("anchorMax", &PortraitPlacement::anchorMax);
    t.Field("pivot", &PortraitPlacement::pivot);
}
GW_REGISTER_COMPONENT(PortraitPlacement)

PortraitPlacement::Placement PortraitPlacement::Read(const RectTransform& rt) {
    return {rt.anchoredPosition, rt.size, rt.anchorMin, rt.anchorMax, rt.pivot};
}

void PortraitPlacement::Write(RectTransform& rt, const Placement& p) {
    rt.anchoredPosition = p.anchoredPosition;
    rt.size = p.size;
    rt.anchorMin = p.anchorMin;
    rt.anchorMax = p.anchorMax;
    rt.pivot = p.pivot;
}

void PortraitPlacement::Awake() { Follow(); }

void PortraitPlacement::LateUpdate() { Follow(); }

bool PortraitPlacement::HasValues() const {
    const glm::vec2 keep(kKeep);
    return anchoredPosition != keep || size != keep || anchorMin != keep || anchorMax != keep || pivot != keep;
}

void PortraitPlacement::Follow() {
    RectTransform* rt = object().GetComponent<RectTransform>();
    // Without values applied_ stays false, so a later LateUpdate still makes the switch once some
    // are set. A square screen counts as landscape.
    if (!rt || !HasValues() || engine().System<UiSystem>().portrait() == applied_) return;
    if (!applied_) {
        landscape_ = Read(*rt);
        Write(*rt, {OrKept(anchoredPosition, landscape_.anchoredPosition), OrKept(size, landscape_.size),
                    OrKept(anchorMin, landscape_.anchorMin), OrKept(anchorMax, landscape_.anchorMax),
                    OrKept(pivot, landscape_.pivot)});
    } else {
        const Placement shown = Read(*rt);
        // This also fills fields that were kKeep: a size taken from a landscape 100 by 100 becomes
        // a portrait value of its own, and later landscape changes no longer reach it.
        anchoredPosition = shown.anchoredPosition;
        size = shown.size;
        anchorMin = shown.anchorMin;
        anchorMax = shown.anchorMax;
        pivot = shown.pivot;
        Write(*rt, landscape_);
    }
    applied_ = !applied_;
}

}  // namespace gw
