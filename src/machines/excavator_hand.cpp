/*
 * Runs a bucket's load cycle from trigger entries, with `picked` deciding whether an entry takes a
 * load or dumps one. TakeLoad starts the pick-up tweens and swaps the active areas at once, while
 * DumpLoad only starts the dump and leaves the rest to later calls. DisableEmission follows after
 * 3 s, and the ends of the two 5 s tweens lead to BucketEmptied and `onDrop`. The load index `no`
 * is shared by all these steps and moves on once per dump, after the heights for that load have
 * been read.
 */
#include "machines/excavator_hand.h"

#include "machines/excavator_control.h"
#include "platform/physics/collider.h"
#include "platform/core/engine.h"
#include "platform/render/mesh_renderer.h"
#include "platform/animation/node_tweens.h"
#include "platform/physics/particle_system.h"
#include "platform/core/type_builder.h"

namespace gw {

namespace {
constexpr float kCurlSeconds = 0.5f;
constexpr float kHeapHeight = 0.5f;
constexpr float kFrozenSeconds = 3.0f;
constexpr float kEmptySeconds = 5.0f;

void SetActive(const Ref<SceneObject>& o, bool active) {
    if (SceneObject* s = o.get()) s->SetActive(active);
}

// Rejects a negative index as well as one past the end, because callers cast the index to size_t
// next and a negative value would become a huge one.
bool InRange(const std::vector<float>& table, int index) {
    return index >= 0 && index < static_cast<int>(table.size());
}
}  // namespace

void ExcavatorHand::Register(TypeBuilder<ExcavatorHand>& t) {
    t.Field("tag", &ExcavatorHand::tag);
    t.Field("othertag", &ExcavatorHand::othertag);
    t.Field("dust_in_hand", &ExcavatorHand::dust_in_hand);
    t.Field("pick_area", &ExcavatorHand::pick_area);
    t.Field("drop_area", &ExcavatorHand::drop_area);
    t.Field("pile", &ExcavatorHand::pile);
    t.Field("rot", &ExcavatorHand::rot);
    t.Field("droprot", &ExcavatorHand::droprot);
    t.Field("no", &ExcavatorHand::no);
    t.Field("pos", &ExcavatorHand::pos);
    t.Field("pile_size", &ExcavatorHand::pile_size);
    t.Field("picked", &ExcavatorHand::picked);
    t.Field("particle", &ExcavatorHand::particle);
    t.Field("emit", &ExcavatorHand::emit);
    t.Field("excavatorcontrol", &ExcavatorHand::excavatorcontrol);
    t.Field("onDrop", &ExcavatorHand::onDrop);
    t.Field("ground_mat", &ExcavatorHand::ground_mat);
    t.Op("DisableEmission", &ExcavatorHand::DisableEmission);
}
GW_REGISTER_COMPONENT(ExcavatorHand)

void ExcavatorHand::SetEmission(bool on) {
    if (ParticleSystem* p = emit.get()) p->emission = on;
}

void ExcavatorHand::Start() {
    // Replaces whatever was loaded into `emit`, so from here on SetEmission acts on the same
    // system whose object TakeLoad activates. Emission starts off, so activating that object on a
    // pick does not switch it on.
    emit = particle;
    SetEmission(false);
}

void ExcavatorHand::OnTriggerEnter(Collider& other) {
    SceneObject& o = other.object();
    if (o.tag == tag && !picked) {
        TakeLoad(o);
    } else if (o.tag == othertag && picked) {
        DumpLoad();
    }
}

void ExcavatorHand::TakeLoad(SceneObject& place) {
    engine().log().Write("Pick");
    picked = true;
    tweens::LocalRotate(object(), rot, kCurlSeconds);
    if (SceneObject* dust = dust_in_hand.get()) {
        dust->SetActive(true);
        tweens::ScaleY(*dust, kHeapHeight, kCurlSeconds);
    }
    // With two entries in `pos`, `no` values 0 and 1 move the place and 2 leaves it where it is.
    if (InRange(pos, no)) tweens::LocalMoveY(place, pos[static_cast<size_t>(no)], kCurlSeconds);
    if (ParticleSystem* p = particle.get()) p->object().SetActive(true);
    SetActive(pick_area, false);
    SetActive(drop_area, true);
    // Both renderers must exist; a place without a MeshRenderer keeps its material.
    if (MeshRenderer* sample = ground_mat.get())
        if (MeshRenderer* ground = place.GetComponent<MeshRenderer>()) ground->material() = sample->material();
}

void ExcavatorHand::DumpLoad() {
    // The controls come back in DisableEmission after 3 s, which is 2 s before the heap has
    // finished shrinking and the pick-up area can return.
    if (ExcavatorControl* c = excavatorcontrol.get()) c->SetEnabled(false);
    SetEmission(true);
    // The string is the name under which Register lists the operation, so keep the two the same.
    Invoke("DisableEmission", kFrozenSeconds);
    tweens::LocalRotate(object(), droprot, kCurlSeconds);
    // The tween callbacks run seconds later, when this component may be gone, so they hold a Ref
    // and test it instead of capturing `this`.
    Ref<ExcavatorHand> self = refAs<ExcavatorHand>();
    if (SceneObject* dust = dust_in_hand.get()) {
        tweens::ScaleY(*dust, 0.0f, kEmptySeconds).SetEase(Ease::Linear).OnComplete([self] {
            if (ExcavatorHand* h = self.get()) h->BucketEmptied();
        });
    }
    SetActive(pile, true);
    picked = false;
    // `onDrop` is raised only from the end of this tween, so a load with no pile or no `pile_size`
    // entry raises none.
    if (SceneObject* p = pile.get(); p && InRange(pile_size, no)) {
        tweens::LocalMoveY(*p, pile_size[static_cast<size_t>(no)], kEmptySeconds).OnComplete([self] {
            if (ExcavatorHand* h = self.get()) h->onDrop.Invoke();
        });
    }
    // Must stay after the `pile_size[no]` lookup. BucketEmptied runs later and therefore sees the
    // number of loads already dumped.
    no = no + 1;
}

void ExcavatorHand::BucketEmptied() {
    engine().log().Write("Drop");
    SetActive(dust_in_hand, false);
    SetActive(drop_area, false);
    SetActive(pick_area, true);
    // With three entries in `pile_size`, the third dump reads index 2 and sets `no` to 3, and 3 >=
    // 3 switches the area off again.
    if (no >= static_cast<int>(pile_size.size())) SetActive(pick_area, false);  // every load is done
}

void ExcavatorHand::DisableEmission() {
    SetEmission(false);
    if (ExcavatorControl* c = excavatorcontrol.get()) c->SetEnabled(true);
}

}  // namespace gw
