#pragma once
// The bucket of an ExcavatorControl excavator, turning a level's digging task into a fixed number of
// loads. When the bucket's trigger volume enters the pick-up place (a collider tagged `tag`) with
// the bucket empty, it takes a load: it curls to `rot`, shows `dust_in_hand`, sinks the pick-up
// place's collider node to `pos[no]`, shows the dust and swaps the pick-up place for the drop place.
// When it enters the drop place (tagged `othertag`) loaded, it dumps: the excavator is switched off
// and dust emitted for 3 s (`DisableEmission` as a delayed call), the bucket turns to `droprot`, the
// heap shrinks over 5 s and `pile` rises to `pile_size[no]` over 5 s, after which `onDrop` is raised.
// After the last load (`no` reaches the length of `pile_size`) the pick-up place stays off.
//
// Callers may rely on:
// - everything moves by tweens started in the trigger handler; nothing runs per frame;
// - a second entry into the drop place while the heap is still shrinking does nothing (`picked` is
//   already false), nor does the pick-up place while loaded or the drop place while empty;
// - optional `ground_mat` (a renderer whose material the pick-up place's renderer takes on a pick)
//   is skipped when unset; the other references are the level's duty, and a missing one, or a load
//   index past the end of `pos` or `pile_size`, skips only the step that needs it.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"

namespace gw {

template <class T>
class TypeBuilder;
class ExcavatorControl;
class MeshRenderer;
class ParticleSystem;

class ExcavatorHand : public Component {
public:
    std::string tag;
    std::string othertag;
    Ref<SceneObject> dust_in_hand;
    Ref<SceneObject> pick_area;
    Ref<SceneObject> drop_area;
    Ref<SceneObject> pile;
    glm::vec3 rot{0};
    glm::vec3 droprot{0};
    int no = 0;
    std::vector<float> pos;
    std::vector<float> pile_size;
    bool picked = false;
    Ref<ParticleSystem> particle;
    Ref<ParticleSystem> emit;  // working: the emission switch, taken from `particle` at start
    Ref<ExcavatorControl> excavatorcontrol;
    Event onDrop;
    Ref<MeshRenderer> ground_mat;

    // Ends a dump's frozen time: dust off, excavator controls on.
    void DisableEmission();

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    static void Register(TypeBuilder<ExcavatorHand>& t);

private:
    void TakeLoad(SceneObject& place);
    void DumpLoad();
    void BucketEmptied();
    void SetEmission(bool on);
};

}  // namespace gw
