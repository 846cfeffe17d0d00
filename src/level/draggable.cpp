#include "level/draggable.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "level/drop_area.h"
#include "platform/core/engine.h"
#include "platform/core/type_builder.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace gw {

Ref<SceneObject> Draggable::picked;
Ref<Draggable> Draggable::instance;

void Draggable::Register(TypeBuilder<Draggable>& t) {
    t.StaticField("picked", &Draggable::picked);
    t.Field("follower", &Draggable::follower);
    t.Field("destination", &Draggable::destination);
    t.Field("afterthis", &Draggable::afterthis);
    t.Field("slot", &Draggable::slot);
    t.Field("trans", &Draggable::trans);
    t.Field("startpos", &Draggable::startpos);
    t.Field("followpseed", &Draggable::followpseed);
    t.Field("image", &Draggable::image);
    t.StaticField("instance", &Draggable::instance);
    t.Field("Droptag", &Draggable::Droptag);
    t.Field("onDrop", &Draggable::onDrop);
    t.Op("OnDrop", &Draggable::OnDrop);
    t.Op("AfterDrop", &Draggable::AfterDrop);
    t.Op("DropOnSlot", &Draggable::DropOnSlot);
}
GW_REGISTER_COMPONENT(Draggable)

void Draggable::Start() {
    if (RectTransform* rt = GetComponent<RectTransform>()) {
        trans = rt->refAs<RectTransform>();
        startpos = glm::vec3(rt->anchoredPosition, 0.0f);
    }
    if (Image* img = GetComponent<Image>()) image = img->refAs<Image>();
}

void Draggable::Update() {
    RectTransform* f = follower.get();
    RectTransform* self = trans.get();
    if (!f || !self) return;
    const float t = std::clamp(engine().time().deltaTime() * followpseed, 0.0f, 1.0f);
    // On a screen-overlay canvas world units are pixels, so this is the world-space lerp; working in
    // screen points keeps the follower's anchored position current for anyone reading it.
    const glm::vec2 from = f->ScreenPosition();
    const glm::vec2 to = self->ScreenPosition();
    f->SetScreenPosition(from + (to - from) * t);
}

void Draggable::PlaceUnderPointer(glm::vec2 screenPoint) {
    RectTransform* rt = trans.get();
    if (rt) rt->ScreenRect();  // settle the node from the layout before moving it
    node().SetPosition(glm::vec3(screenPoint, 0.0f));
    if (rt) rt->ScreenRect();  // and take the new place into the anchored position
}

void Draggable::OnBeginDrag(ui::PointerEvent& e) {
    instance = refAs<Draggable>();
    picked = object().ref();
    if (SceneObject* d = destination.get()) d->SetActive(true);
    PlaceUnderPointer(e.position);
    if (Image* img = image.get()) img->raycastTarget = false;
}

void Draggable::OnDrag(ui::PointerEvent& e) { PlaceUnderPointer(e.position); }

void Draggable::OnEndDrag(ui::PointerEvent&) { EndDrag(); }

void Draggable::EndDrag() {
    if (SceneObject* d = destination.get()) d->SetActive(false);
    if (RectTransform* rt = trans.get()) rt->anchoredPosition = glm::vec2(startpos);
    if (Image* img = image.get()) img->raycastTarget = true;
}

// The drag's end never reaches an item that its drop has deactivated, so the accepted item ends
// its drag here; the destination highlight would otherwise stay on.
void Draggable::OnDrop() {
    onDrop.Invoke();
    if (RectTransform* f = follower.get()) f->object().SetActive(false);
    EndDrag();
    object().SetActive(false);
}

void Draggable::DropOnSlot() {
    DropArea* area = slot.get();
    if (!area || !area->object().activeInHierarchy()) return;
    instance = refAs<Draggable>();
    picked = object().ref();
    area->Accept(*this);
}

void Draggable::AfterDrop() {
    if (SceneObject* a = afterthis.get()) a->SetActive(true);
}

}  // namespace gw
